// Probes shared by the screen tests: the golden comparison of the shown
// canvas, key captions as strings, the selection bar of a list, and the
// hand-wheel symbol with its step glyph.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "tests/screens/golden.h"
#include "image/image.h"
#include "screens/screen.h"
#include "tests/widgets/canvas.h"

namespace probe {

// The canvas shown and compared with its golden picture.
inline void Shot(const std::string& name) {
  Refresh();
  ExpectGolden(name.c_str());
}

using Keys = std::array<const uint8_t*, 8>;
inline std::vector<std::string> Str(const Keys& k) {
  std::vector<std::string> v;
  for (const uint8_t* t : k) v.emplace_back(t ? reinterpret_cast<const char*>(t) : "<none>");
  return v;
}
inline std::string Str(const uint8_t* t) { return reinterpret_cast<const char*>(t); }

// Visible row of a list that carries the selection bar and its colour; -1 for none.
inline std::pair<int, int> Bar(int x, int y, int rows) {
  for (int i = 0; i < rows; ++i) {
    const int c = canvas::Px(x + 2, y + 13 * i + 8);
    if (c == 3 || c == 13) return {i, c};
  }
  return {-1, 0};
}

// The wheel's yellow glyph and the step glyphs, relative to the symbol's (x, y).
struct Wheel {
  canvas::Pixels wheel;
  std::array<canvas::Pixels, 4> step;
  Wheel() {
    wheel = canvas::InkOf([] { Char(0, 7, 17, 3, 13); }, 13, 6);
    for (int s = 1; s <= 3; ++s)
      step[s] = canvas::InkOf([s] { Char(0, 0, static_cast<uint8_t>(17 + s), 3, 0); }, 0, 6);
  }
  bool At(int x, int y) const {
    const auto ink = canvas::Shift(canvas::Ink(13, x, y + 7, x + 14, y + 21), -x, -y);
    return !ink.empty() && ink == wheel;
  }
  int StepAt(int x, int y) const {
    const auto ink = canvas::Shift(canvas::Ink(0, x, y, x + 14, y + 5), -x, -y);
    if (ink.empty()) return 0;
    for (int s = 1; s <= 3; ++s)
      if (ink == step[s]) return s;
    return -1;
  }
};

// A screen test: the headless display set up once, a fresh data image and
// screen state before each test, and a screen drawn with no key texts left
// from an earlier one.
class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("Q93CLCD_VIDEO", "headless", 1);
    GoldenInit();
  }
  void SetUp() override {
    ClearImage();
    InitScr();
    ComErr.store(0);
    LCDOn.store(0);
    for (auto& b : ValBuf) b.fill(0);
  }
  template <class F>
  void Draw(F screen) {
    BtnTexts.fill(nullptr);
    screen();
  }
};

}  // namespace probe
