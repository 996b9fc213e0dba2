// Golden pictures of the screens: the visible picture, written in the
// snapshot format (SaveBMP), compared byte for byte with
// tests/golden/<name>.bmp. With Q93_REGEN_GOLDEN=1 in the environment the
// picture is written as the new golden file instead.
//
//   GoldenInit();          // once per test program: headless picture
//   ... set up DATA1..DATA6 ...; Screen();
//   ExpectGolden("manual_x");
//
// On a mismatch the actual picture and a PNG of it go to golden-out/ under
// the test's working directory (the build tree), and the test fails with
// their paths.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/vga.h"
#include "image/image.h"
#include "link/com.h"
#include "main/fileio.h"
#include "screens/screen.h"

namespace golden {

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The visible picture as SaveBMP writes it, taken in a scratch directory.
inline std::vector<uint8_t> Snapshot() {
  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  std::string tmpl = (fs::temp_directory_path() / "q93golden.XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return {};
  const fs::path dir = tmpl;
  fs::current_path(dir);
  SaveBMP();
  fs::current_path(here);
  std::vector<uint8_t> bytes;
  for (const auto& e : fs::directory_iterator(dir)) bytes = ReadFile(e.path());
  fs::remove_all(dir);
  return bytes;
}

inline bool Regen() {
  const char* v = std::getenv("Q93_REGEN_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

}  // namespace golden

// Headless picture for the screen tests; call once before drawing.
inline void GoldenInit() {
  static bool done = false;
  if (done) return;
  setenv("Q93CLCD_VIDEO", "headless", 1);
  ASSERT_EQ(InitGraph(), 0);
  done = true;
}

// The screen layer and the data image back to their start (InitScr after
// an empty image), with the value buffers and XHold cleared and the blink
// flag on, so that every test starts alike.
inline void ResetScreens() {
  ClearImage();
  InitScr();
  for (auto& b : ValBuf) b.fill(0);
  XHold = 0;
  bflag.store(0xFF);
}

// Every pixel of the LCD canvas (320 x 240, row by row), read from display
// memory: pixel (x, y) is bit 7 - x mod 8 of byte 40000 + 80 y + x / 8 of
// each plane, plane k giving colour bit k.
inline std::vector<uint8_t> CanvasPixels(int x1 = 0, int y1 = 0, int x2 = 319, int y2 = 239) {
  std::vector<uint8_t> px;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const uint32_t off = 40000u + 80u * static_cast<uint32_t>(y) + static_cast<uint32_t>(x) / 8u;
      const int bit = 7 - x % 8;
      int c = 0;
      for (int k = 0; k < 4; ++k) c |= ((vgaPlanes[k][off] >> bit) & 1) << k;
      px.push_back(static_cast<uint8_t>(c));
    }
  return px;
}

inline void ExpectGolden(const char* name) {
  namespace fs = std::filesystem;
  const std::vector<uint8_t> actual = golden::Snapshot();
  ASSERT_FALSE(actual.empty()) << "no snapshot written";
  const fs::path want = fs::path(Q93_TESTS_DIR) / "golden" / (std::string(name) + ".bmp");
  if (golden::Regen()) {
    golden::WriteFile(want, actual);
    std::printf("golden picture written: %s\n", want.c_str());
    return;
  }
  const std::vector<uint8_t> expected = golden::ReadFile(want);
  if (actual == expected) return;
  const fs::path out = fs::current_path() / "golden-out" / (std::string(name) + ".bmp");
  golden::WriteFile(out, actual);
  fs::path png = out;
  png.replace_extension(".png");
  const std::string cmd = "convert '" + out.string() + "' '" + png.string() + "' 2>/dev/null";
  const int rc = std::system(cmd.c_str());
  ADD_FAILURE() << "picture differs from golden " << want << (expected.empty() ? " (missing)" : "")
                << "\n  actual: " << out << (rc == 0 ? "\n  png:    " + png.string() : "");
}
