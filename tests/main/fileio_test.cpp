// The settings file and the snapshot file, each in a fresh directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/vga.h"
#include "image/image.h"
#include "main/fileio.h"
#include "main/mainloop.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const char* name) {
  std::ifstream f(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteFile(const char* name, const Bytes& b) {
  std::ofstream f(name, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

uint32_t Le(const Bytes& b, std::size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

// A pixel of the visible picture, straight into the four planes.
void Put(int x, int y, int colour) {
  const std::size_t off = static_cast<std::size_t>(80 * y + x / 8);
  const int bit = 7 - x % 8;
  for (int k = 0; k < 4; ++k) {
    auto& b = vgaPlanes[static_cast<std::size_t>(k)][off];
    b = static_cast<uint8_t>((b & ~(1 << bit)) | (((colour >> k) & 1) << bit));
  }
}

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/q93fileioXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Prep = 0;
    ClearImage();
    for (auto& p : vgaPlanes) p.fill(0);
  }
  void TearDown() override {
    [[maybe_unused]] int rc = chdir("/");
    rc = std::system(("rm -rf " + dir).c_str());
  }
  std::string dir;
};

TEST_F(FileIo, LoadCfgTakesTheFirstByte) {
  struct Case {
    const char* name;
    bool exists;
    Bytes content;
    uint8_t prep;
  };
  const Case cases[] = {
      {"no file", false, {}, 0},      {"empty file", true, {}, 0},
      {"byte 3", true, {3}, 3},       {"several bytes", true, {2, 7, 1}, 2},
      {"byte 4", true, {4}, 4},       {"byte above 4 starts at 0", true, {9}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink("Q93CLCD.CFG");
    if (c.exists) WriteFile("Q93CLCD.CFG", c.content);
    Prep = 0;
    LoadCfg();
    EXPECT_EQ(Prep, c.prep);
  }
}

TEST_F(FileIo, SaveCfgWritesOneByte) {
  WriteFile("Q93CLCD.CFG", {1, 2, 3, 4});
  Prep = 4;
  EXPECT_EQ(SaveCfg(), 0);
  EXPECT_EQ(ReadFile("Q93CLCD.CFG"), Bytes{4});
}

TEST_F(FileIo, SaveCfgResults) {
  // Cannot be created: 0. Closing fails (the disk is full): -1.
  ASSERT_EQ(mkdir("Q93CLCD.CFG", 0755), 0);
  EXPECT_EQ(SaveCfg(), 0);
  ASSERT_EQ(rmdir("Q93CLCD.CFG"), 0);
  ASSERT_EQ(symlink("/dev/full", "Q93CLCD.CFG"), 0);
  EXPECT_EQ(SaveCfg(), -1);
}

TEST_F(FileIo, SnapshotLayout) {
  DATA3[D3_SCREEN] = 10;
  // Inside: the corners and a point in the middle; outside: one pixel
  // beyond each edge, which must not show.
  Put(12, 363, 3);
  Put(13, 363, 5);
  Put(339, 116, 9);
  Put(338, 116, 1);
  Put(12, 116, 7);
  Put(201, 240, 14);
  Put(11, 363, 15);
  Put(340, 116, 15);
  Put(12, 364, 15);
  Put(339, 115, 15);
  SaveBMP();
  const Bytes f = ReadFile("SCR_0A.BMP");
  ASSERT_EQ(f.size(), 40790u);

  struct Field {
    std::size_t at;
    int size;
    uint32_t value;
  };
  const Field header[] = {
      {0, 2, 0x4D42}, {2, 4, 40790}, {6, 2, 0},  {8, 2, 0},  {10, 4, 118}, {14, 4, 40},   {18, 4, 328},
      {22, 4, 248},   {26, 2, 1},    {28, 2, 4}, {30, 4, 0}, {34, 4, 40672}, {38, 4, 3780}, {42, 4, 3780},
      {46, 4, 0},     {50, 4, 0},
  };
  for (const Field& h : header) EXPECT_EQ(Le(f, h.at, h.size), h.value) << "offset " << h.at;

  for (std::size_t i = 0; i < 16; ++i) {
    const Bytes want{static_cast<uint8_t>(PALETTE[3 * i + 2] << 2), static_cast<uint8_t>(PALETTE[3 * i + 1] << 2),
                     static_cast<uint8_t>(PALETTE[3 * i] << 2), 0};
    EXPECT_EQ(Bytes(f.begin() + 54 + 4 * static_cast<long>(i), f.begin() + 58 + 4 * static_cast<long>(i)), want)
        << "colour " << i;
  }
  EXPECT_EQ(Bytes(f.begin() + 66, f.begin() + 70), (Bytes{252, 116, 0, 0}));  // colour 3

  // Row r is line 363 - r; byte k holds x = 12 + 2k (high) and 13 + 2k.
  auto px = [&](std::size_t r, std::size_t k) { return f[118 + 164 * r + k]; };
  EXPECT_EQ(px(0, 0), 0x35);
  EXPECT_EQ(px(247, 163), 0x19);
  EXPECT_EQ(px(247, 0), 0x70);
  EXPECT_EQ(px(363 - 240, (201 - 12) / 2), 0x0E);
  int lit = 0;
  for (std::size_t i = 118; i < f.size(); ++i) lit += f[i] != 0;
  EXPECT_EQ(lit, 4);
}

TEST_F(FileIo, SnapshotNamesAndReplacement) {
  SaveBMP();  // screen id 0
  EXPECT_EQ(ReadFile("SCR_00.BMP").size(), 40790u);
  DATA3[D3_SCREEN] = 0xFF;
  SaveBMP();
  Put(100, 200, 6);
  SaveBMP();
  const Bytes f = ReadFile("SCR_FF.BMP");
  ASSERT_EQ(f.size(), 40790u);
  EXPECT_EQ(f[118 + 164 * (363 - 200) + 44], 0x60);
  // A name that cannot be created: nothing happens.
  DATA3[D3_SCREEN] = 0xAB;
  ASSERT_EQ(mkdir("SCR_AB.BMP", 0755), 0);
  SaveBMP();
}

}  // namespace

namespace {

std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
    pclose(p);
  }
  return out;
}

// An independent decoder (ImageMagick) reads the snapshot as a 4-bit
// picture of 328 x 248 pixels with the system's colours, bottom row first.
TEST_F(FileIo, SnapshotOpensInAnIndependentDecoder) {
  if (std::system("command -v identify >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "ImageMagick is not installed";
  DATA3[D3_SCREEN] = 0x2A;
  Put(12, 116, 3);   // top-left corner of the snapshot: light blue
  Put(339, 363, 9);  // bottom-right corner: red
  SaveBMP();
  EXPECT_EQ(Shell("identify -format '%m %w %h %z' SCR_2A.BMP"), "BMP3 328 248 4");
  // Colour 3 is (0, 29, 63) on six bits, (0, 116, 252) on eight.
  EXPECT_EQ(Shell("convert SCR_2A.BMP -format '%[pixel:p{0,0}]' info:"), "srgb(0,116,252)");
  EXPECT_EQ(Shell("convert SCR_2A.BMP -format '%[pixel:p{327,247}]' info:"), "srgb(252,0,0)");
  EXPECT_EQ(Shell("convert SCR_2A.BMP -format '%[pixel:p{1,0}]' info:"), "srgb(0,0,0)");
}

}  // namespace
