// The panel imitation: the band geometry in screen pixels, the images
// DispPnl writes when a key or the switch changes, and Logo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/panel.h"
#include "graphics/vga.h"

namespace {

const int kHeadless = [] { return setenv("Q93CLCD_VIDEO", "headless", 1); }();

using Planes = std::array<std::array<uint8_t, VGA_PLANE>, 4>;

void FillPattern(uint32_t seed) {
  uint32_t v = seed;
  for (auto& p : vgaPlanes)
    for (auto& b : p) {
      v = v * 1103515245u + 12345u;
      b = static_cast<uint8_t>(v >> 16);
    }
}

int ScreenPixel(int x, int y) {
  int c = 0;
  for (int k = 0; k < 4; ++k) c |= ((vgaPlanes[k][y * 80 + x / 8] >> (7 - x % 8)) & 1) << k;
  return c;
}

int CanvasPixel(int x, int y) {
  int c = 0;
  for (int k = 0; k < 4; ++k) c |= ((vgaPlanes[k][40000 + y * 80 + x / 8] >> (7 - x % 8)) & 1) << k;
  return c;
}

// Colour of pixel (x, y) of a cell image `cells` wide.
int ImagePixel(std::span<const uint8_t> img, int cells, int x, int y) {
  const std::size_t cell = 4u * (static_cast<std::size_t>(y) * cells + x / 8);
  int c = 0;
  for (int k = 0; k < 4; ++k) c |= ((img[cell + k] >> (7 - x % 8)) & 1) << k;
  return c;
}

struct Rect {
  int x1, x2, y1, y2;
  bool Has(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

constexpr std::array<Rect, 4> kKeys = {{{368, 415, 126, 174}, {368, 415, 186, 234},
                                        {368, 415, 246, 294}, {368, 415, 306, 354}}};
constexpr Rect kPlate = {448, 607, 181, 316};
constexpr Rect kKnob = {488, 567, 234, 262};

// Band colours of the geometry table, the innermost region first.
int Band(int x, int y) {
  struct Region {
    Rect r;
    int colour;
  };
  static const std::vector<Region> regions = {
      {{16, 335, 120, 359}, 0},  {{12, 339, 116, 363}, 0},  {{8, 343, 112, 367}, 2},
      {{348, 363, 140, 159}, 1}, {{348, 363, 200, 219}, 1}, {{348, 363, 260, 279}, 1},
      {{348, 363, 320, 339}, 1}, {{0, 639, 104, 375}, 14},
  };
  for (const auto& g : regions)
    if (g.r.Has(x, y)) return g.colour;
  return -1;
}

// The image on the screen at its rect, pixel for pixel.
void ExpectImage(std::span<const uint8_t> img, int cells, const Rect& at) {
  for (int y = at.y1; y <= at.y2; ++y)
    for (int x = at.x1; x <= at.x2; ++x)
      ASSERT_EQ(ScreenPixel(x, y), ImagePixel(img, cells, x - at.x1, y - at.y1)) << x << "," << y;
}

// Every screen offset outside `changed` (and the scratch byte) is as before.
void ExpectOnly(const Planes& before, std::vector<Rect> changed) {
  for (uint32_t off = 0; off < VGA_PLANE - 1; ++off) {
    if (off < 38400) {
      const int x = static_cast<int>(off % 80) * 8, y = static_cast<int>(off / 80);
      bool in = false;
      for (const auto& r : changed) in = in || r.Has(x, y);
      if (in) continue;
    }
    for (int k = 0; k < 4; ++k) ASSERT_EQ(vgaPlanes[k][off], before[k][off]) << "offset " << off;
  }
}

std::span<const uint8_t> Knob(int pos) { return FnSwK[pos]; }
std::span<const uint8_t> Key(int k, bool pressed) { return pressed ? FKeyP[k] : FKey[k]; }

TEST(Panel, BackgroundGeometry) {
  FillPattern(7);
  const Planes before = vgaPlanes;
  DrawPanel();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (y < 104 || y > 375) {
        // Above and below the band: left as it was.
        ASSERT_EQ(vgaPlanes[0][y * 80 + x / 8], before[0][y * 80 + x / 8]);
        continue;
      }
      if (kPlate.Has(x, y)) {
        ASSERT_EQ(ScreenPixel(x, y), ImagePixel(FnSw, 20, x - 448, y - 181)) << x << "," << y;
        continue;
      }
      // The keys are left to the first DispPnl: the band shows there.
      ASSERT_EQ(ScreenPixel(x, y), Band(x, y)) << x << "," << y;
    }
  // The frame's edges fall mid-byte: 4 pixels of dark blue then 4 of black.
  EXPECT_EQ(Read_(200 * 80 + 1), 0x0000F000u);
  EXPECT_EQ(Read_(200 * 80 + 42), 0x00000F00u);
}

TEST(Panel, PicturesUseTheirFourColours) {
  auto check = [](std::span<const uint8_t> img, int cells, const char* name) {
    const int rows = static_cast<int>(img.size()) / 4 / cells;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 8 * cells; ++x) {
        const int c = ImagePixel(img, cells, x, y);
        ASSERT_TRUE(c == 0 || c == 1 || c == 14 || c == 15) << name << " " << x << "," << y << ": " << c;
      }
  };
  check(FnSw, 20, "FnSw");
  for (int k = 0; k < 4; ++k) {
    check(FKey[k], 6, "key");
    check(FKeyP[k], 6, "pressed key");
  }
  for (int p = 0; p < 5; ++p) check(FnSwK[p], 10, "knob");
  EXPECT_EQ(FnSw.size(), 20u * 136 * 4);
  EXPECT_EQ(FKey[0].size(), 6u * 49 * 4);
  EXPECT_EQ(FnSwK[0].size(), 10u * 29 * 4);
}

TEST(Panel, PressedLabelMovesDownAndRight) {
  // Inside the edges, the black of the pressed cap is the released one's
  // moved one pixel down and one to the right.
  for (int k = 0; k < 4; ++k)
    for (int y = 8; y < 41; ++y)
      for (int x = 8; x < 40; ++x)
        ASSERT_EQ(ImagePixel(FKeyP[k], 6, x, y) == 0, ImagePixel(FKey[k], 6, x - 1, y - 1) == 0)
            << "F" << k + 1 << " " << x << "," << y;
}

TEST(Panel, FirstCallDrawsEveryImage) {
  DrawPanel();
  ResetPanel();
  const Planes before = vgaPlanes;
  DispPnl(0, 0, 0, 0, 0);
  for (int k = 0; k < 4; ++k) ExpectImage(Key(k, false), 6, kKeys[k]);
  ExpectImage(Knob(0), 10, kKnob);
  ExpectOnly(before, {kKeys[0], kKeys[1], kKeys[2], kKeys[3], kKnob});

  FillPattern(11);  // a second identical call writes nothing
  const Planes again = vgaPlanes;
  DispPnl(0, 0, 0, 0, 0);
  ExpectOnly(again, {});
}

// From one panel state to another: exactly the listed images are written.
struct Change {
  std::array<int16_t, 5> from, to;
  int key;      // the key image written, -1 none
  bool pressed; // ... its pressed form
  int knob;     // the knob image written, -1 none
};

class PanelChange : public testing::TestWithParam<Change> {};

TEST_P(PanelChange, RewritesOnlyWhatChanged) {
  const Change& c = GetParam();
  ResetPanel();
  DispPnl(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4]);
  FillPattern(3);
  const Planes before = vgaPlanes;
  DispPnl(c.to[0], c.to[1], c.to[2], c.to[3], c.to[4]);
  std::vector<Rect> changed;
  if (c.key >= 0) {
    ExpectImage(Key(c.key, c.pressed), 6, kKeys[c.key]);
    changed.push_back(kKeys[c.key]);
  }
  if (c.knob >= 0) {
    ExpectImage(Knob(c.knob), 10, kKnob);
    changed.push_back(kKnob);
  }
  ExpectOnly(before, changed);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, PanelChange,
    testing::Values(Change{{0, 0, 0, 0, 2}, {0, 1, 0, 0, 2}, 1, true, -1},   // F2 pressed
                    Change{{0, 1, 0, 0, 2}, {0, 0, 0, 0, 2}, 1, false, -1},  // F2 released
                    Change{{0, 0, 0, 0, 4}, {0, 0, 0, 0, 3}, -1, false, 3},  // switch 4 -> 3: FnSwD
                    Change{{1, 1, 1, 0, 0}, {1, 1, 1, 1, 0}, 3, true, -1},   // F4 beside held keys
                    // A state the key step never sets shows the key pressed.
                    Change{{0, 0, 0, 0, 0}, {0, 0, 2, 0, 0}, 2, true, -1},
                    Change{{0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, 0, true, -1},
                    Change{{1, 0, 0, 0, 0}, {7, 0, 0, 0, 0}, -1, false, -1},
                    // A switch position without a knob image keeps the last knob.
                    Change{{0, 0, 0, 0, 4}, {0, 0, 0, 0, 5}, -1, false, -1},
                    Change{{0, 0, 0, 0, 1}, {0, 0, 0, 0, 255}, -1, false, -1},
                    Change{{0, 0, 0, 0, 1}, {0, 0, 0, 0, -1}, -1, false, -1},
                    Change{{0, 0, 0, 0, 9}, {0, 0, 0, 0, 0}, -1, false, 0}));

TEST(Panel, FirstCallWithSwitchOutOfRangeDrawsNoKnob) {
  DrawPanel();
  ResetPanel();
  const Planes before = vgaPlanes;
  DispPnl(0, 0, 0, 0, 200);
  ExpectOnly(before, {kKeys[0], kKeys[1], kKeys[2], kKeys[3]});
}

TEST(Panel, LogoPaintsSetBitsAndWrapsPastRow255) {
  // 2 bytes by 9 rows in colour 13, from canvas row 250: rows 250..255, 0..2.
  std::vector<uint8_t> bmp = {2, 9, 13};
  for (int i = 0; i < 9; ++i) {
    bmp.push_back(static_cast<uint8_t>(0x81 >> (i % 4)));
    bmp.push_back(static_cast<uint8_t>(i));
  }
  FillPattern(5);
  const Planes before = vgaPlanes;
  Logo(3, 250, bmp.data());
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 640; ++x) {
      const int row = (y - 250 + 256) % 256;
      bool set = false;
      if (row < 9 && x >= 24 && x < 40) {
        const uint8_t b = bmp[3 + row * 2 + (x - 24) / 8];
        set = (b >> (7 - (x - 24) % 8)) & 1;
      }
      if (set) {
        ASSERT_EQ(CanvasPixel(x, y), 13) << x << "," << y;
      } else {
        // Pixels of 0 bits are left alone.
        const uint32_t off = 40000u + y * 80u + x / 8u;
        for (int k = 0; k < 4; ++k)
          ASSERT_EQ((vgaPlanes[k][off] >> (7 - x % 8)) & 1, (before[k][off] >> (7 - x % 8)) & 1) << x << "," << y;
      }
    }
  for (uint32_t off = 0; off < 40000; ++off) ASSERT_EQ(vgaPlanes[0][off], before[0][off]);
}

TEST(Panel, EmptyLogoDrawsNothing) {
  const std::array<uint8_t, 8> noRows = {4, 0, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const std::array<uint8_t, 8> noBytes = {0, 4, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  FillPattern(9);
  const Planes before = vgaPlanes;
  Logo(7, 22, noRows.data());
  Logo(7, 22, noBytes.data());
  EXPECT_TRUE(vgaPlanes == before);
}

TEST(Panel, LogoOfTheLogoScreens) {
  EXPECT_EQ(LOGO[0], 20);
  EXPECT_EQ(LOGO[1], 160);
  EXPECT_EQ(LOGO[2], 9);
  for (auto& p : vgaPlanes) p.fill(0);
  Logo(7, 22, LOGO.data());
  int painted = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = CanvasPixel(x, y);
      if (c == 0) continue;
      ASSERT_EQ(c, 9);
      ASSERT_TRUE(x >= 56 && x <= 215 && y >= 22 && y <= 181) << x << "," << y;
      ++painted;
    }
  EXPECT_GT(painted, 0);
}

}  // namespace
