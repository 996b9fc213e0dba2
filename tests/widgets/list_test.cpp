#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "graphics/fonts.h"
#include "graphics/kam.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"

using canvas::All;
using canvas::Clear;
using canvas::Ink;
using canvas::InkOf;
using canvas::Px;

namespace {

constexpr uint8_t BG = 6;

const std::array<const uint8_t*, 60> Names = [] {
  std::array<const uint8_t*, 60> a{};
  for (auto& p : a) p = "Posuv"_k;
  return a;
}();
const std::array<const uint8_t*, 60> Values = [] {
  std::array<const uint8_t*, 60> a{};
  for (auto& p : a) p = "1.250"_k;
  return a;
}();

bool NoColour(int colour, int x1, int y1, int x2, int y2) {
  return Ink(colour, x1, y1, x2, y2).empty();
}

TEST(List, NoEntriesIsAFrameFourRowsHigh) {
  Clear(BG);
  List(20, 40, 100, 5, Names.data(), Values.data(), 0, 255, nullptr, 0);
  EXPECT_EQ(Px(20, 40), 1);
  EXPECT_EQ(Px(20, 43), 1);
  EXPECT_EQ(Px(120, 43), 15);
  EXPECT_EQ(Px(21, 41), 0);
  EXPECT_TRUE(All(BG, 20, 44, 120, 60));
  EXPECT_TRUE(NoColour(3, 0, 0, 319, 255));
}

TEST(List, FittingListWithNothingSelected) {
  Clear(BG);
  List(20, 40, 100, 3, Names.data(), Values.data(), 3, 255, nullptr, 0);
  const int h = 13 * 3 + 3;
  EXPECT_EQ(Px(20, 40 + h), 1);
  EXPECT_EQ(Px(120, 40 + h), 15);
  EXPECT_TRUE(All(BG, 20, 40 + h + 1, 120, 100));
  EXPECT_TRUE(NoColour(3, 0, 0, 319, 255));
  EXPECT_TRUE(NoColour(13, 0, 0, 319, 255));
  // Names at x + 5, values ending on x + width - 4, on rows y + 13 i + 2.
  const int vw = GetTextWidth(Values[0], 1);
  for (int i = 0; i < 3; ++i) {
    const int r = 40 + 13 * i + 2;
    const auto row = [&] {
      Text(25, static_cast<uint8_t>(r), Names[0], 1, 0);
      Text(static_cast<int16_t>(116 - vw), static_cast<uint8_t>(r), Values[0], 1, 0);
    };
    const auto want = InkOf(row, 0, 15);
    Clear(BG);
    List(20, 40, 100, 3, Names.data(), Values.data(), 3, 255, nullptr, 0);
    EXPECT_EQ(Ink(0, 22, r, 117, r + 12), want) << i;
  }
}

TEST(List, TopIndexFollowsTheSelection) {
  uint8_t top = 0;
  struct {
    uint8_t sel, top;
  } const steps[] = {{11, 0}, {12, 1}, {15, 4}, {2, 2}, {255, 2}, {0, 0}, {15, 4}};
  for (const auto& s : steps) {
    List(165, 15, 91, 12, Names.data(), Values.data(), 16, s.sel, &top, 0);
    EXPECT_EQ(top, s.top) << "sel " << int(s.sel);
  }
}

// A top index past count - rows (not reachable from 0, but held by the
// screen layer across screens) is brought back before any entry is read:
// only the 16 names of this list are handed in.
TEST(List, TopIndexPastTheEndIsBroughtBack) {
  const std::vector<const uint8_t*> names(Names.begin(), Names.begin() + 16);
  for (const uint8_t sel : {uint8_t{255}, uint8_t{3}}) {
    uint8_t top = 200;
    List(165, 15, 91, 12, names.data(), Values.data(), 16, sel, &top, 0);
    EXPECT_EQ(top, sel == 3 ? 3 : 4);
  }
}

// x 165, y 15, width 91, 12 rows of 16: frame 165..256 by 15..174, track
// columns 250..254 on rows 17..172, thumb 9 rows.
TEST(List, ScrollTrackAndThumb) {
  struct {
    uint8_t sel;
    int thumbTop;
  } const cases[] = {{15, 163}, {0, 17}, {8, 17 + 146 * 8 / 15}};
  for (const auto& c : cases) {
    uint8_t top = 0;
    Clear(BG);
    List(165, 15, 91, 12, Names.data(), Values.data(), 16, c.sel, &top, 0);
    EXPECT_EQ(Px(165, 15), 1);
    EXPECT_EQ(Px(165, 174), 1);
    EXPECT_EQ(Px(256, 174), 15);
    EXPECT_EQ(Px(256, 15), 1);
    const int b = c.thumbTop + 9;
    EXPECT_TRUE(All(15, 250, c.thumbTop, 254, c.thumbTop)) << int(c.sel);
    EXPECT_TRUE(All(15, 250, c.thumbTop, 250, b));
    EXPECT_TRUE(All(1, 251, b, 254, b));
    EXPECT_TRUE(All(1, 254, c.thumbTop + 1, 254, b));
    EXPECT_TRUE(All(14, 251, c.thumbTop + 1, 253, b - 1));
    // Checkerboard elsewhere on the track: phase 0 (odd rows) on 250, 252, 254.
    for (int y = 17; y <= 172; ++y) {
      if (y >= c.thumbTop && y <= b) continue;
      for (int x = 250; x <= 254; ++x) {
        const bool set = ((x - 250) % 2 == 0) == (y % 2 == 1);
        ASSERT_EQ(Px(x, y), set ? 14 : 15) << x << "," << y;
      }
    }
    // The bar stops one column short of the track.
    const int barTop = 15 + 13 * (c.sel - top) + 2;
    EXPECT_EQ(Px(167, barTop), 3);
    EXPECT_EQ(Px(249, barTop + 12), 3);
    EXPECT_NE(Px(250, barTop + 6), 3);
  }
}

TEST(List, SmallestThumbIsThreeRows) {
  struct {
    uint8_t sel;
    int pos;
  } const cases[] = {{0, 0}, {1, 1}, {58, 113}};
  for (const auto& c : cases) {
    uint8_t top = 0;
    Clear(BG);
    List(10, 20, 120, 9, Names.data(), Values.data(), 59, c.sel, &top, 0);
    const int t = 20 + c.pos + 2;
    EXPECT_TRUE(All(15, 124, t, 128, t)) << int(c.sel);
    EXPECT_TRUE(All(14, 125, t + 1, 127, t + 2));
    EXPECT_TRUE(All(1, 125, t + 3, 128, t + 3));
  }
  // At the last entry the thumb ends on the track's last row y + h - 2.
  EXPECT_EQ(20 + 113 + 2 + 3, 20 + 13 * 9 + 3 - 2);
}

TEST(List, ValueWithoutNameStandsInTheNameColumn) {
  const uint8_t* names[] = {nullptr, "Posuv"_k, nullptr};
  const uint8_t* values[] = {"12.5"_k, nullptr, nullptr};
  const auto want = InkOf([&] { Text(25, 42, values[0], 1, 0); }, 0, 15);
  ASSERT_FALSE(want.empty());
  Clear(BG);
  List(20, 40, 100, 3, names, values, 3, 2, nullptr, 0);
  EXPECT_EQ(Ink(0, 22, 42, 117, 54), want);
  // The empty row still carries the bar.
  EXPECT_TRUE(All(3, 22, 68, 118, 80));
  // Without any value array the names alone are drawn.
  Clear(BG);
  List(20, 40, 100, 3, names, nullptr, 3, 255, nullptr, 0);
  EXPECT_TRUE(Ink(0, 22, 42, 117, 54).empty());
  EXPECT_FALSE(Ink(0, 22, 55, 117, 67).empty());
}

TEST(List, EditColoursOnlyOnTheSelectedRow) {
  struct {
    uint8_t edit, bar, text;
  } const cases[] = {{0, 3, 15}, {1, 13, 9}, {0x55, 13, 9}};
  for (const auto& c : cases) {
    Clear(BG);
    List(20, 40, 100, 3, Names.data(), Values.data(), 3, 1, nullptr, c.edit);
    // Selected row 1: bar 22..118 by 55..67, text in the text colour.
    EXPECT_EQ(Px(22, 55), c.bar);
    EXPECT_EQ(Px(118, 67), c.bar);
    EXPECT_FALSE(Ink(c.text, 22, 55, 118, 67).empty());
    EXPECT_TRUE(Ink(0, 22, 55, 118, 67).empty());
    // The other rows: black text on white, no bar and no selected colours.
    for (const int r : {42, 68}) {
      EXPECT_FALSE(Ink(0, 22, r, 118, r + 12).empty());
      EXPECT_TRUE(Ink(c.bar, 22, r, 118, r + 12).empty());
      if (c.text != 15) {
        EXPECT_TRUE(Ink(c.text, 22, r, 118, r + 12).empty());
      }
    }
  }
}

}  // namespace
