// The window store: save, restore and invert canvas rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/vga.h"
#include "graphics/winstore.h"

namespace {

const int kHeadless = [] { return setenv("Q93CLCD_VIDEO", "headless", 1); }();

int CanvasPixel(int x, int y) {
  const uint32_t off = 40000u + 80u * y + x / 8u;
  int c = 0;
  for (int k = 0; k < 4; ++k) c |= ((vgaPlanes[k][off] >> (7 - x % 8)) & 1) << k;
  return c;
}

using Canvas = std::vector<int>;  // shown canvas pixels, row by row

Canvas Shown() {
  Canvas c(320 * 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) c[y * 320 + x] = CanvasPixel(x, y);
  return c;
}

std::vector<uint32_t> Stores() {
  std::vector<uint32_t> s;
  for (auto* w : VRAM) s.insert(s.end(), w, w + 16384);
  return s;
}

class WinStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitGraph(), 0);
    // Every shown canvas pixel a colour of its own position.
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) Pixel(static_cast<int16_t>(x), static_cast<uint8_t>(y), (x * 7 + y * 3) & 15);
  }
  void TearDown() override { CloseGraph(); }
};

struct Rect {
  uint16_t x1;
  uint8_t y1;
  uint16_t x2;
  uint8_t y2;
};

bool Inside(const Rect& r, int x, int y) {
  const int xl = std::min(r.x1, r.x2), xr = std::max(r.x1, r.x2);
  const int yt = std::min(r.y1, r.y2), yb = std::max(r.y1, r.y2);
  return x >= xl && x <= xr && y >= yt && y <= yb;
}

const Rect kRects[] = {
    {13, 5, 50, 20},    // edges in the middle of cells
    {50, 20, 13, 5},    // corners given the other way round
    {3, 7, 5, 9},       // inside one cell column
    {8, 0, 23, 239},    // whole cells
    {0, 0, 319, 239},   // the whole canvas
};

// Save, draw over, restore: the rectangle comes back, the rest of its edge
// cells keeps the new drawing; a second restore gives the same.
TEST_F(WinStore, SaveDrawRestore) {
  const Canvas orig = Shown();
  for (uint8_t n = 0; n < 5; ++n)
    for (const auto& r : kRects) {
      SCOPED_TRACE(testing::Message() << "window " << int{n} << " rect " << r.x1 << "," << int{r.y1});
      for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
          Pixel(static_cast<int16_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(orig[y * 320 + x]));
      SaveWin(r.x1, r.y1, r.x2, r.y2, n);
      ClrScr(9);
      RestoreWin(n);
      const Canvas once = Shown();
      RestoreWin(n);
      EXPECT_EQ(Shown(), once);
      for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
          ASSERT_EQ(once[y * 320 + x], Inside(r, x, y) ? orig[y * 320 + x] : 9) << x << "," << y;
    }
}

// Window n keeps its cells from address (n + 1) * 10,240, packed, column
// after column; the whole canvas stays within its 10,240 cells.
TEST_F(WinStore, StoreLayout) {
  Write_(40000, 0x0000F000u);  // four pixels of colour 2, four of colour 0
  Write_(40080, 0x01020408u);  // row 1: pixel 4 colour 1, 5 colour 2, 6 colour 4, 7 colour 8
  const auto before = Stores();
  SaveWin(0, 0, 319, 239, 3);
  const auto after = Stores();
  const auto cellAt = [&](uint32_t a) { return after[a]; };
  EXPECT_EQ(cellAt(4 * 10240), 0x22220000u);
  EXPECT_EQ(cellAt(4 * 10240 + 1), 0x00001248u);
  for (uint32_t a = 0; a < 4 * 16384; ++a) {
    if (a < 4 * 10240 || a >= 4 * 10240 + 9600) {
      ASSERT_EQ(after[a], before[a]) << a;
    }
  }
  // The second cell column follows the 240 cells of the first.
  EXPECT_EQ(cellAt(4 * 10240 + 240), [] {
    uint32_t p = 0;
    for (int i = 0; i < 8; ++i) p = p << 4 | static_cast<uint32_t>(CanvasPixel(8 + i, 0));
    return p;
  }());
}

TEST_F(WinStore, XorInvertsRectangleAndTwiceIsIdentity) {
  const Canvas orig = Shown();
  for (const auto& r : kRects) {
    XorWin(r.x1, r.y1, r.x2, r.y2, 6);
    const Canvas once = Shown();
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        ASSERT_EQ(once[y * 320 + x], Inside(r, x, y) ? orig[y * 320 + x] ^ 6 : orig[y * 320 + x]);
    XorWin(r.x1, r.y1, r.x2, r.y2, 6);
    EXPECT_EQ(Shown(), orig);
  }
}

TEST_F(WinStore, WindowFiveDoesNothing) {
  SaveWin(16, 16, 40, 40, 1);
  const auto stores = Stores();
  const auto planes = vgaPlanes;
  SaveWin(0, 0, 319, 239, 5);
  RestoreWin(5);
  EXPECT_EQ(Stores(), stores);
  EXPECT_TRUE(vgaPlanes == planes);
  // Window 1 still restores its own rectangle.
  const Canvas orig = Shown();
  ClrScr(0);
  RestoreWin(1);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(CanvasPixel(x, y), x >= 16 && x <= 40 && y >= 16 && y <= 40 ? orig[y * 320 + x] : 0);
}

}  // namespace
