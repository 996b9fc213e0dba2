/*
 * Checks the axis bar, hand wheel and program widgets by reading back the pixels they draw.
 * ExpectTile holds the edge and colour rules that the tile checks share. The global bflag steers
 * the blinking colours in ZBarGraph and keeps its value between tests, so each ZBarGraph test sets
 * it before drawing. InkOf clears the canvas, so pixels of a widget have to be read before a
 * reference is drawn.
 */
#include <gtest/gtest.h>

#include <array>

#include "graphics/fonts.h"
#include "graphics/kam.h"
#include "link/com.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"

using canvas::All;
using canvas::Clear;
using canvas::Ink;
using canvas::InkOf;
using canvas::Px;

namespace {

constexpr uint8_t BG = 6;

// A FZone1 tile of face colour c from (x1, y1) to (x2, y2).
void ExpectTile(int x1, int y1, int x2, int y2, int face) {
  // The same rule as in FZone1: face 14 is shaded with 1, any other with the colour below it, so
  // 11 gets 10.
  const int shade = face == 14 ? 1 : face - 1;
  EXPECT_TRUE(All(15, x1, y1, x2, y1)) << x1 << "," << y1;
  EXPECT_TRUE(All(15, x1, y1, x1, y2));
  EXPECT_TRUE(All(shade, x1 + 1, y2, x2, y2));
  EXPECT_TRUE(All(shade, x2, y1 + 1, x2, y2));
  if (x2 - x1 >= 2 && y2 - y1 >= 2) {
    EXPECT_TRUE(All(face, x1 + 1, y1 + 1, x2 - 1, y2 - 1));
  }
}

TEST(ZBarGraph, MarksTouchTheTableMarker) {
  bflag = 0;
  Clear(BG);
  ZBarGraph(116, 116, 116, 0);
  // The rail, partly covered by the marker.
  for (const auto [x, y, colour] : {std::array{8, 187, 15}, {261, 187, 15}, {8, 190, 15}, {261, 190, 1},
                                    {100, 190, 1}, {261, 188, 1}, {100, 188, 14}, {200, 189, 14}})
    EXPECT_EQ(Px(x, y), colour) << x << "," << y;
  // The marker covers columns table + 14 to table + 22, the left mark left + 9 to left + 13, the
  // right one right + 23 to right + 27. With all three at 116 they are flush: 125..129, 130..138,
  // 139..143.
  ExpectTile(130, 184, 138, 193, 11);
  ExpectTile(125, 191, 129, 198, 14);
  ExpectTile(139, 191, 143, 198, 14);
  EXPECT_TRUE(All(BG, 124, 191, 124, 198));
  EXPECT_TRUE(All(BG, 144, 191, 144, 198));
  EXPECT_TRUE(All(BG, 120, 199, 150, 199));
  EXPECT_TRUE(All(BG, 129, 184, 129, 186));
}

// Top row of a mark: 194 when drawn short or when it shares columns with
// the table marker, else 191; marks and marker out of range left out.
TEST(ZBarGraph, MarkPlacementAndRange) {
  // Columns are shared when left - 14 < table < left, or right < table < right + 14. With table
  // 116 and left 120 the marker has 130..138 and the mark 129..133, so the mark starts at 194,
  // just below the marker's last row. The rule uses the table value even when the marker is out of
  // range, as with -6 and 239.
  struct {
    int16_t table, left, right;
    uint8_t flags;
    int leftTop, rightTop;  // 0: no mark
    bool marker;
  } const cases[] = {
      {116, 120, 300, 0, 194, 0, true},   // 120 - 14 < 116 < 120
      {106, 120, 300, 0, 191, 0, true},   // 106 not above 120 - 14
      {116, 300, 110, 0, 0, 194, true},   // 110 < 116 < 124
      {116, 300, 102, 0, 0, 191, true},   // 116 not below 102 + 14
      {116, 116, 116, 0x44, 194, 194, true},
      {116, 116, 116, 0x08, 191, 191, true},
      {-6, 0, 100, 0, 194, 191, false},
      {239, 100, 230, 0, 191, 194, false},
      {-5, -1, 234, 0, 0, 0, true},
      {238, 233, 0, 0, 191, 191, true},
      {200, 0, 233, 0, 191, 191, true},
  };
  bflag = 0xFF;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " " << c.left << " " << c.right);
    Clear(BG);
    ZBarGraph(c.table, c.left, c.right, c.flags);
    // Colour 11 appears in the marker alone, so finding none means it was not drawn.
    EXPECT_EQ(Ink(11).empty(), !c.marker);
    if (c.marker) ExpectTile(c.table + 14, 184, c.table + 22, 193, 11);
    // Nothing below the rail but the marks and the marker.
    int drawn = 0;
    if (c.leftTop != 0) {
      ExpectTile(c.left + 9, c.leftTop, c.left + 13, 198, 14);
      // A mark is 5 columns wide and ends at row 198: 25 pixels from row 194, 40 from row 191.
      drawn += 5 * (199 - c.leftTop);
    }
    if (c.rightTop != 0) {
      ExpectTile(c.right + 23, c.rightTop, c.right + 27, 198, 14);
      drawn += 5 * (199 - c.rightTop);
    }
    const int marker = c.marker ? 9 * 3 : 0;  // marker rows 191..193
    // Marks that share columns with the marker start below it, so no pixel is counted twice. The
    // first case leaves 2560 - 25 - 27 = 2508 background pixels.
    EXPECT_EQ(static_cast<int>(Ink(BG, 0, 191, 319, 198).size()), 320 * 8 - drawn - marker);
  }
}

TEST(ZBarGraph, ColoursAndBlinking) {
  struct {
    // 0x01 and 0x10 turn the left and right mark to 9; adding 0x02 or 0x20 makes that depend on
    // bflag, and 0x02 alone changes nothing. The marker with 0x80 shows 14 while bflag is 0, so at
    // 0xB3 all three are 14 in that phase.
    uint8_t flags, bflag;
    int left, right, marker;
  } const cases[] = {
      {0x00, 0xFF, 14, 14, 11}, {0x01, 0x00, 9, 14, 11},  {0x03, 0x00, 14, 14, 11},
      {0x03, 0xFF, 9, 14, 11},  {0x02, 0x00, 14, 14, 11}, {0x10, 0x00, 14, 9, 11},
      {0x30, 0x00, 14, 14, 11}, {0x30, 0xFF, 14, 9, 11},  {0x80, 0x00, 14, 14, 14},
      {0x80, 0xFF, 14, 14, 11}, {0xB3, 0x00, 14, 14, 14}, {0xB3, 0xFF, 9, 9, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " bflag " << int(c.bflag));
    bflag = c.bflag;
    Clear(BG);
    ZBarGraph(116, 100, 132, c.flags);
    // The middle columns of the tiles: 109..113, 155..159 and 130..138.
    EXPECT_EQ(Px(111, 195), c.left);
    EXPECT_EQ(Px(157, 195), c.right);
    EXPECT_EQ(Px(134, 188), c.marker);
  }
}

TEST(HandWheel, WheelAndStepGlyph) {
  const int x = 40, y = 60;
  // Outline and face are separate glyphs, each captured on its own cleared canvas.
  const auto outline = InkOf([&] { Char(x, y + 7, 16, 3, 0); }, 0, BG);
  const auto face = InkOf([&] { Char(x, y + 7, 17, 3, 13); }, 13, BG);
  ASSERT_FALSE(outline.empty());
  ASSERT_FALSE(face.empty());
  for (uint8_t step = 0; step <= 3; ++step) {
    SCOPED_TRACE(int(step));
    Clear(BG);
    HandWheel(x, y, step);
    // The wheel: rows y + 7 .. y + 21; its face over the outline.
    canvas::Pixels wheelBlack;
    for (auto p : Ink(0, x, y + 7, x + 14, y + 21)) wheelBlack.insert(p);
    EXPECT_EQ(Ink(13), face);
    canvas::Pixels outlineLeft;
    // The face is drawn over the outline, so outline pixels under it are no longer black and must
    // be dropped from the expected set.
    for (auto p : outline)
      if (!face.count(p)) outlineLeft.insert(p);
    EXPECT_EQ(wheelBlack, outlineLeft);
    // The step glyph above it, rows y .. y + 5, nothing on row y + 6.
    const auto top = Ink(0, 0, 0, 319, y + 6);
    if (step == 0) {
      EXPECT_TRUE(top.empty());
    } else {
      // Steps 1 to 3 use glyphs 18 to 20; step 0 has none. top is read first because InkOf wipes
      // what HandWheel drew.
      const auto glyph = InkOf([&] { Char(x, y, static_cast<uint8_t>(17 + step), 3, 0); }, 0, BG);
      EXPECT_FALSE(glyph.empty());
      EXPECT_EQ(top, glyph);
      EXPECT_TRUE(Ink(0, 0, y + 6, 319, y + 6).empty());
    }
    // Nothing outside columns x .. x + 14 and rows y .. y + 21.
    EXPECT_EQ(Ink(BG).size(), 320u * 256u - (15u * 22u - Ink(BG, x, y, x + 14, y + 21).size()));
  }
}

TEST(PgmLabel, YellowTileBesideTheModeLabel) {
  Clear(BG);
  PgmLabel(""_k);
  // Label's shadow ends at column 54, so this tile at 60 leaves a gap of five columns.
  ExpectTile(60, 10, 100, 50, 13);
  EXPECT_TRUE(All(1, 101, 14, 104, 54));
  EXPECT_EQ(Px(105, 54), BG);
}

TEST(PgmInfo, SunkenStripWithText) {
  const auto want = InkOf([] { Text(30, 180, "Program 12"_k, 1, 0); }, 0, 15);
  ASSERT_FALSE(want.empty());
  Clear(BG);
  // The third argument is the width: 25 + 236 = 261 is the right edge. The bottom edge is 16 rows
  // below the top, and the text starts 5 columns and 2 rows in.
  PgmInfo(25, 178, 236, "Program 12"_k);
  EXPECT_EQ(Px(25, 194), 1);
  EXPECT_EQ(Px(261, 194), 15);
  EXPECT_EQ(Px(261, 178), 1);
  EXPECT_EQ(Px(25, 195), BG);
  // Two pixels are left out on each side, so black in the sunken edge does not count as text.
  EXPECT_EQ(Ink(0, 27, 180, 259, 192), want);
}

}  // namespace
