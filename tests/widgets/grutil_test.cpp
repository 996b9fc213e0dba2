/*
 * Draws each widget into display memory and compares the pixels with fixed colours or with a
 * reference drawn by Text. The canvas is shared and keeps what was drawn before, so each drawing
 * starts from a cleared background. InkOf clears it too, which is why a reference is taken before
 * the widget under test is drawn and inspected in place.
 */
#include "widgets/grutil.h"

#include <gtest/gtest.h>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/kam.h"
#include "tests/widgets/canvas.h"

using canvas::All;
using canvas::Clear;
using canvas::Ink;
using canvas::InkOf;
using canvas::Px;
using canvas::Shift;

namespace {

constexpr uint8_t BG = 6;  // a background no widget here paints

// CText and RText put the text where Text would at the column the width
// gives: centred at x - floor(W / 2) + 1, right-aligned at x - W.
TEST(TextAlignment, PlacedFromTheTextWidth) {
  struct {
    const uint8_t* text;
    uint8_t font;
  } const cases[] = {{"10"_k, 1}, {"A"_k, 0}, {"SET"_k, 0}, {"PRM"_k, 2}, {"X/Z"_k, 0}};
  for (const auto& c : cases) {
    const int w = GetTextWidth(c.text, c.font);
    ASSERT_GT(w, 0);
    const auto ref = InkOf([&] { Text(100, 50, c.text, c.font, 0); }, 0, BG);
    // An empty reference would also match a routine that draws nothing.
    ASSERT_FALSE(ref.empty());
    // The reference starts at column 100, so the shift is the expected start less 100: for "10"
    // with W = 11 that is 26 - 100 = -74.
    EXPECT_EQ(InkOf([&] { CText(30, 50, c.text, c.font, 0); }, 0, BG), Shift(ref, 30 - w / 2 + 1 - 100, 0));
    EXPECT_EQ(InkOf([&] { RText(60, 50, c.text, c.font, 0); }, 0, BG), Shift(ref, 60 - w - 100, 0));
  }
  // "10" in the small font: advances 12, W = 11; centred on 30 from 26,
  // right-aligned on 30 from 19.
  EXPECT_EQ(GetTextWidth("10"_k, 1), 11);
  const auto ref = InkOf([] { Text(26, 50, "10"_k, 1, 0); }, 0, BG);
  EXPECT_EQ(InkOf([] { CText(30, 50, "10"_k, 1, 0); }, 0, BG), ref);
  EXPECT_EQ(InkOf([] { RText(30, 50, "10"_k, 1, 0); }, 0, BG), Shift(ref, -7, 0));
  EXPECT_TRUE(InkOf([] { CText(30, 50, ""_k, 0, 0); }, 0, BG).empty());
}

TEST(FZone1, ShadesBottomAndRightEdges) {
  struct {
    // The shade is the face colour less 1, except that face 14 takes 1.
    uint8_t colour, shade;
  } const cases[] = {{14, 1}, {9, 8}, {11, 10}, {3, 2}, {13, 12}};
  for (const auto& c : cases) {
    Clear(BG);
    FZone1(20, 30, 40, 45, c.colour);
    EXPECT_TRUE(All(c.colour, 21, 31, 39, 44)) << int(c.colour);
    // The light edges own the corners (20, 45) and (40, 30), so the shaded ones start one pixel in
    // and meet at (40, 45).
    EXPECT_TRUE(All(c.shade, 21, 45, 40, 45));  // bottom
    EXPECT_TRUE(All(c.shade, 40, 31, 40, 45));  // right
    EXPECT_TRUE(All(15, 20, 30, 40, 30));       // top, corner (40, 30) included
    EXPECT_TRUE(All(15, 20, 30, 20, 45));       // left, corner (20, 45) included
    EXPECT_EQ(Px(41, 38), BG);
    EXPECT_EQ(Px(30, 46), BG);
  }
}

TEST(FZone1S, ShadowFirstThenTheTile) {
  Clear(BG);
  // The shadow is the tile moved by 4 both ways, 14..54 in colour 1; the tile to 50 leaves a strip
  // of 4 pixels in view.
  FZone1S(10, 10, 50, 50, 7);
  EXPECT_EQ(Px(14, 14), 7);  // shadow under the tile is covered
  EXPECT_EQ(Px(50, 30), 6);  // edge colour - 1
  EXPECT_EQ(Px(30, 50), 6);
  EXPECT_EQ(Px(50, 10), 15);
  EXPECT_TRUE(All(1, 51, 14, 54, 54));  // shadow right of the tile
  EXPECT_TRUE(All(1, 14, 51, 54, 54));  // and below it
  EXPECT_EQ(Px(51, 13), BG);
  EXPECT_EQ(Px(13, 51), BG);
  EXPECT_EQ(Px(55, 30), BG);
  // A tile drawn over an earlier tile's shadow covers it.
  FZone1S(52, 10, 92, 50, 13);
  // Columns 52 to 54 held the first tile's shadow, so drawing order decides what is seen here.
  EXPECT_EQ(Px(53, 30), 13);
  EXPECT_EQ(Px(52, 30), 15);
}

// Two nested rings: 1 outside and 0 inside along the top and left, 15 and 14 along the bottom and
// right. The dark sides own the shared corners, and the field starts two pixels in.
TEST(Sunken, EdgesAndCorners) {
  const int x1 = 20, y1 = 30, x2 = 80, y2 = 60;
  Clear(BG);
  Sunken(x1, y1, x2, y2);
  struct {
    int x, y, colour;
  } const px[] = {
      {x1, y1, 1},          {x2, y1, 1},          {x1, y2, 1},           {x2, y2, 15},
      {50, y1, 1},          {x1, 45, 1},          {50, y2, 15},          {x2, 45, 15},
      {50, y2 - 1, 14},     {x2 - 1, 45, 14},     {x1 + 1, y1 + 1, 0},   {x2 - 1, y1 + 1, 0},
      {x1 + 1, y2 - 1, 0},  {50, y1 + 1, 0},      {x1 + 1, 45, 0},       {x2 - 1, y2 - 1, 14},
      {x1 + 2, y1 + 2, 15}, {x2 - 2, y2 - 2, 15}, {x2 + 1, 45, BG},      {50, y2 + 1, BG},
  };
  for (const auto& p : px) EXPECT_EQ(Px(p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_TRUE(All(15, x1 + 2, y1 + 2, x2 - 2, y2 - 2));
}

TEST(Box, EtchedFrameLeavesTheInterior) {
  Clear(BG);
  // Two outlines one pixel apart, colour 1 from (20, 30) and colour 15 from (21, 31). Where they
  // cross, at (60, 31) and (21, 50), the 15 lies on top.
  Box(20, 30, 60, 50);
  EXPECT_TRUE(All(BG, 22, 32, 59, 49));
  struct {
    int x, y, colour;
  } const px[] = {
      {20, 30, 1}, {60, 30, 1},  {20, 50, 1},  {40, 30, 1}, {20, 40, 1},  {21, 31, 15},
      {61, 51, 15}, {60, 31, 15}, {21, 50, 15}, {40, 51, 15}, {61, 40, 15}, {60, 50, 1},
      {62, 40, BG}, {40, 52, BG}, {19, 40, BG},
  };
  for (const auto& p : px) EXPECT_EQ(Px(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(ScrBkgr, LightGreyWithRaisedEdge) {
  Clear(BG);
  ScrBkgr();
  EXPECT_EQ(Px(0, 0), 15);
  EXPECT_EQ(Px(319, 0), 15);
  EXPECT_EQ(Px(0, 239), 15);
  EXPECT_EQ(Px(319, 239), 1);
  EXPECT_EQ(Px(160, 239), 1);
  EXPECT_EQ(Px(319, 120), 1);
  EXPECT_TRUE(All(14, 1, 1, 318, 238));
}

// WinS puts its caption 12 rows above the box, in 8-bit rows.
TEST(WinS, CaptionAboveTheBox) {
  struct {
    // Row 5 shows the wrap: 5 - 12 = -7, which is 249 in 8 bits and still within the rows that Ink
    // scans.
    uint8_t y, captionTop;
  } const cases[] = {{100, 88}, {180, 168}, {5, 249}};
  for (const auto& c : cases) {
    const auto ref = InkOf([&] { Text(42, c.captionTop, "Xk"_k, 1, 0); }, 0, BG);
    ASSERT_FALSE(ref.empty());
    Clear(BG);
    WinS(40, c.y, "Xk"_k, ""_k);
    // Black pixels outside the box are the caption's.
    canvas::Pixels above;
    // The box has black pixels of its own, so its area of 51 by 15 is left out before the
    // comparison.
    for (auto p : Ink(0))
      if (!(p.first >= 40 && p.first <= 90 && p.second >= c.y && p.second <= c.y + 14)) above.insert(p);
    EXPECT_EQ(above, ref) << int(c.y);
    EXPECT_EQ(Px(40, c.y), 1);
    EXPECT_EQ(Px(90, c.y + 14), 15);
  }
}

TEST(WinL, ValueRightAlignedOnColumn127) {
  const auto* v = "12.5"_k;
  const int w = GetTextWidth(v, 2);
  // The text ends against column 10 + 127 = 137, so a wider value starts further left.
  const auto ref = InkOf([&] { Text(10 + 127 - w, 25, v, 2, 0); }, 0, BG);
  Clear(BG);
  WinL(10, 20, ""_k, v);
  // The area starts two pixels inside the window, clear of its edges.
  EXPECT_EQ(Ink(0, 12, 22, 138, 60), ref);
  EXPECT_EQ(Px(140, 43), 15);
  EXPECT_EQ(Px(10, 43), 1);
}

TEST(Label, CyanTileWithShadow) {
  Clear(BG);
  Label(""_k);
  EXPECT_EQ(Px(30, 30), 7);
  EXPECT_EQ(Px(54, 54), 1);
  EXPECT_EQ(Px(55, 54), BG);
}

}  // namespace
