/*
 * Draws the 32-byte display with OldLCD at (3, 213) and compares the canvas pixel by pixel: first
 * frame and field, then the glyph chosen for each byte, then blank contents. The tests share DATA3
 * and the canvas, so each one resets both before drawing. Expected glyph ink comes from Char
 * drawing the same glyph alone, which keeps font shapes out of the test.
 */
#include <gtest/gtest.h>

#include "graphics/fonts.h"
#include "image/image.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"

using canvas::All;
using canvas::Clear;
using canvas::Ink;
using canvas::InkOf;
using canvas::Px;

namespace {

constexpr uint8_t BG = 6;

TEST(OldLCD, BoxAtTheOverlayPlace) {
  ClearImage();
  Clear(BG);
  OldLCD(3, 213);
  // Frame two pixels thick, 3..105 by 213..236; green field 5..103 by 215..234.
  EXPECT_TRUE(All(0, 3, 213, 105, 214));
  EXPECT_TRUE(All(0, 3, 235, 105, 236));
  EXPECT_TRUE(All(0, 3, 213, 4, 236));
  EXPECT_TRUE(All(0, 104, 213, 105, 236));
  EXPECT_TRUE(All(5, 5, 215, 103, 234));
  EXPECT_TRUE(All(BG, 0, 212, 319, 212));
  EXPECT_TRUE(All(BG, 0, 237, 319, 255));
  EXPECT_TRUE(All(BG, 106, 213, 319, 236));
  EXPECT_TRUE(All(BG, 0, 213, 2, 236));
}

// Each byte of DATA3 57..88 becomes one glyph of the symbol font: 32..127
// with the top bit set, anything else the blank glyph 160.
TEST(OldLCD, BytesToGlyphs) {
  struct {
    uint8_t byte, glyph;
  } const map[] = {{65, 193}, {126, 254}, {127, 255}, {48, 176}, {32, 160}, {0, 160},
                   {31, 160}, {128, 160}, {200, 160}, {255, 160}, {90, 218}, {33, 161}};
  ClearImage();
  for (std::size_t i = 0; i < std::size(map); ++i) {
    DATA3[57 + i] = map[i].byte;
    // The same bytes run backwards from the end, so both rows are covered: i = 1 puts 126 in
    // DATA3[58], drawn at x 13 on row 217, and in DATA3[87], drawn at x 91 on row 226.
    DATA3[88 - i] = map[i].byte;
  }
  Clear(BG);
  OldLCD(3, 213);
  for (std::size_t i = 0; i < std::size(map); ++i) {
    SCOPED_TRACE(int(map[i].byte));
    struct {
      int col, row;
    } const places[] = {{static_cast<int>(i), 217}, {15 - static_cast<int>(i), 226}};
    for (const auto& at : places) {
      const int x = 7 + 6 * at.col;
      const auto want = InkOf([&] { Char(static_cast<int16_t>(x), static_cast<uint8_t>(at.row), map[i].glyph, 3, 0); }, 0, 5);
      // InkOf has just drawn on the canvas, so the display is drawn afresh before it is compared.
      Clear(BG);
      OldLCD(3, 213);
      EXPECT_EQ(Ink(0, x, at.row, x + 5, at.row + 6), want);
      if (map[i].glyph == 160) {
        EXPECT_TRUE(All(5, x, at.row, x + 5, at.row + 6));
      }
    }
  }
  EXPECT_FALSE(Ink(0, 7, 217, 12, 223).empty());  // the A is not blank
}

TEST(OldLCD, SpacesAndZeroBytesLookTheSame) {
  ClearImage();
  for (int i = 57; i <= 72; ++i) DATA3[i] = ' ';
  Clear(BG);
  OldLCD(3, 213);
  EXPECT_TRUE(All(5, 5, 215, 103, 234));
}

}  // namespace
