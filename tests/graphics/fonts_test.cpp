/*
 * Checks the four glyph tables and the code that measures and draws text with them. One table of
 * expected sizes drives the size test and also tells the record test which codes must be empty.
 * The drawing tests paint into the global vgaPlanes, read pixels back with Pix and compare them
 * with the bits Ink takes straight from the font table, so drawing is held to the font data and
 * not to stored pictures. The planes keep their contents between tests, so a test that draws
 * clears them first.
 */
#include "graphics/fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/kam.h"
#include "graphics/vga.h"

namespace {

// Glyph ranges of the four fonts: every code of a range has the height
// given and, where a width is given (>= 0), that width.
struct Range {
  uint8_t font;
  // Both ends are included; a single code has first equal to last.
  int first, last;
  int height;
  int width;  // -1: proportional, checked against lo..hi
  // Read only when width is P, both bounds allowed; rows with an exact width leave them 0.
  int lo, hi;
};

constexpr int P = -1;
// Ranges of a font may overlap, and a code must then satisfy each row it falls in: 0x2E in SYSTEM
// lies within 5..8 and is exactly 5 wide. A row with height and width 0 says that the code has no
// glyph. A row with a height but width 0, such as 0xAC in LARGE, is a glyph that counts for text
// height only.
const Range kRanges[] = {
    // SYSTEM
    {0, 0x20, 0x7E, 12, P, 5, 8},
    {0, 0x20, 0x20, 12, 7, 0, 0},
    {0, 0x30, 0x39, 12, 7, 0, 0},
    {0, 0x2E, 0x2E, 12, 5, 0, 0},
    {0, 0x2C, 0x2C, 12, 5, 0, 0},
    {0, 0x2D, 0x2D, 12, 6, 0, 0},
    {0, 0x7F, 0x7F, 12, 8, 0, 0},
    {0, 0xA5, 0xA5, 7, 7, 0, 0},
    {0, 0xA6, 0xA6, 9, 8, 0, 0},
    {0, 0xAD, 0xAD, 7, 7, 0, 0},
    {0, 0xAE, 0xAE, 7, 5, 0, 0},
    {0, 0xB0, 0xB9, 7, 7, 0, 0},
    // SMALL
    {1, 0x20, 0x7E, 12, P, 4, 6},
    {1, 0x20, 0x20, 12, 6, 0, 0},
    {1, 0x30, 0x39, 12, 6, 0, 0},
    {1, 0x2C, 0x2E, 12, P, 4, 6},
    {1, 0x2E, 0x2E, 12, 4, 0, 0},
    {1, 0x2C, 0x2C, 12, 4, 0, 0},
    {1, 0x7F, 0x7F, 12, 8, 0, 0},
    {1, 0x80, 0x82, 12, 6, 0, 0},
    {1, 0x83, 0x83, 12, 8, 0, 0},
    {1, 0x84, 0x89, 12, 6, 0, 0},
    {1, 0x8B, 0x8B, 12, 6, 0, 0},
    {1, 0x8E, 0x92, 12, 6, 0, 0},
    {1, 0x94, 0x98, 12, 6, 0, 0},
    {1, 0x9A, 0x9B, 12, 6, 0, 0},
    {1, 0x9D, 0x9E, 12, 6, 0, 0},
    {1, 0x9F, 0x9F, 12, 7, 0, 0},
    {1, 0xA0, 0xA6, 12, 6, 0, 0},
    {1, 0xA8, 0xA9, 12, 6, 0, 0},
    {1, 0xAD, 0xAD, 7, 6, 0, 0},
    {1, 0xAE, 0xAE, 7, 5, 0, 0},
    {1, 0xB0, 0xB9, 7, 6, 0, 0},
    {1, 0xBD, 0xBD, 7, 8, 0, 0},
    {1, 0xC1, 0xDA, 7, 6, 0, 0},
    {1, 0xDE, 0xDE, 7, 5, 0, 0},
    {1, 0xDF, 0xDF, 7, 6, 0, 0},
    {1, 0xFE, 0xFE, 7, 4, 0, 0},
    {1, 0xFF, 0xFF, 7, 6, 0, 0},
    {1, 0xE1, 0xE1, 12, 6, 0, 0},
    {1, 0xF0, 0xF1, 12, 12, 0, 0},
    // LARGE
    {2, 0x20, 0x3F, 24, P, 10, 16},
    {2, 0x41, 0x7E, 24, P, 10, 16},
    {2, 0x20, 0x20, 24, 14, 0, 0},
    {2, 0x30, 0x39, 24, 13, 0, 0},
    {2, 0x2C, 0x2C, 24, 10, 0, 0},
    {2, 0x2E, 0x2E, 24, 10, 0, 0},
    {2, 0x2D, 0x2D, 24, 12, 0, 0},
    {2, 0x40, 0x40, 0, 0, 0, 0},
    {2, 0x7F, 0x7F, 24, 9, 0, 0},
    {2, 0x80, 0x80, 24, 14, 0, 0},
    {2, 0x81, 0x81, 24, 15, 0, 0},
    {2, 0x82, 0x82, 24, 14, 0, 0},
    {2, 0x83, 0x83, 24, 16, 0, 0},
    {2, 0x84, 0x84, 0, 0, 0, 0},
    {2, 0x85, 0x89, 24, 14, 0, 0},
    {2, 0x8A, 0x8A, 0, 0, 0, 0},
    {2, 0x8B, 0x8B, 24, 14, 0, 0},
    {2, 0x8C, 0x8E, 0, 0, 0, 0},
    {2, 0x8F, 0x92, 24, 14, 0, 0},
    {2, 0x93, 0x94, 0, 0, 0, 0},
    {2, 0x95, 0x98, 24, 14, 0, 0},
    {2, 0x99, 0x9A, 0, 0, 0, 0},
    {2, 0x9B, 0x9B, 24, 14, 0, 0},
    {2, 0x9C, 0x9C, 0, 0, 0, 0},
    {2, 0x9D, 0x9E, 24, 14, 0, 0},
    {2, 0x9F, 0x9F, 24, 16, 0, 0},
    {2, 0xA0, 0xA6, 24, 14, 0, 0},
    {2, 0xA7, 0xA7, 0, 0, 0, 0},
    {2, 0xA8, 0xA8, 24, 14, 0, 0},
    {2, 0xA9, 0xA9, 24, 12, 0, 0},
    {2, 0xAA, 0xAA, 14, 14, 0, 0},
    {2, 0xAC, 0xAC, 14, 0, 0, 0},
    {2, 0xAD, 0xAD, 14, 11, 0, 0},
    {2, 0xAE, 0xAE, 14, 9, 0, 0},
    {2, 0xAF, 0xAF, 14, 0, 0, 0},
    {2, 0xB0, 0xB9, 14, 11, 0, 0},
    {2, 0xBC, 0xBE, 14, 14, 0, 0},
    {2, 0xC1, 0xC1, 14, 11, 0, 0},
    {2, 0xCD, 0xCD, 14, 11, 0, 0},
    {2, 0xD6, 0xD6, 14, 11, 0, 0},
    {2, 0xD8, 0xD8, 14, 11, 0, 0},
    {2, 0xDA, 0xDA, 14, 11, 0, 0},
    {2, 0xDF, 0xDF, 14, 13, 0, 0},
    // SYMBOL
    {3, 0x00, 0x0F, 0, 0, 0, 0},
    {3, 0x10, 0x11, 15, 15, 0, 0},
    {3, 0x12, 0x14, 6, 15, 0, 0},
    {3, 0x15, 0x15, 1, 5, 0, 0},
    {3, 0x16, 0x16, 20, 14, 0, 0},
    {3, 0x17, 0x17, 20, 11, 0, 0},
    {3, 0x18, 0x18, 20, 14, 0, 0},
    {3, 0x19, 0x19, 20, 11, 0, 0},
    {3, 0x1A, 0x1A, 20, 14, 0, 0},
    {3, 0x1B, 0x1B, 20, 11, 0, 0},
    {3, 0x1C, 0x1C, 20, 14, 0, 0},
    {3, 0x1D, 0x1D, 20, 11, 0, 0},
    {3, 0x20, 0x21, 24, 16, 0, 0},
    {3, 0x22, 0x22, 24, 12, 0, 0},
    {3, 0x23, 0x25, 24, 16, 0, 0},
    {3, 0x30, 0x38, 24, 16, 0, 0},
    {3, 0xA0, 0xFF, 7, 6, 0, 0},
};

TEST(Fonts, WidthsAndHeightsOfEveryRange) {
  for (const Range& r : kRanges) {
    // The counter is an int because some ranges end at 0xFF, where a uint8_t would wrap to 0 and
    // the loop would not end.
    for (int c = r.first; c <= r.last; ++c) {
      const auto ch = static_cast<uint8_t>(c);
      SCOPED_TRACE(testing::Message() << "font " << int(r.font) << " code 0x" << std::hex << c);
      EXPECT_EQ(GetCharHeight(ch, r.font), r.height);
      if (r.width == P) {
        EXPECT_GE(GetCharWidth(ch, r.font), r.lo);
        EXPECT_LE(GetCharWidth(ch, r.font), r.hi);
      } else {
        EXPECT_EQ(GetCharWidth(ch, r.font), r.width);
      }
    }
  }
}

TEST(Fonts, SpacersAreBlankAndAsWideAsTheirCode) {
  for (uint8_t font : {0, 1, 2}) {
    for (int c = 1; c <= 15; ++c) {
      // LARGE doubles the code but stops at 16, the pixels one row word can hold: code 5 is 10
      // wide, code 9 would be 18 and is 16.
      const int want = font == 2 ? std::min(16, 2 * c) : c;
      EXPECT_EQ(GetCharWidth(static_cast<uint8_t>(c), font), want);
      EXPECT_EQ(GetCharHeight(static_cast<uint8_t>(c), font), font == 2 ? 24 : 12);
      const FontTable& t = FontOf(font);
      // A record is 64 bytes starting at code * 64; bytes 16..63 are the picture, 24 rows of two
      // bytes.
      for (int b = 16; b < 64; ++b) EXPECT_EQ(t[c * 64 + b], 0) << int(font) << " " << c;
    }
  }
}

// Every code not in a range above has width and height 0; no set bit lies
// at or beyond a glyph's width or height; bytes 4..15 are zero.
TEST(Fonts, RecordsAreWellFormed) {
  for (uint8_t font = 0; font < 4; ++font) {
    const FontTable& t = FontOf(font);
    for (int c = 0; c < 256; ++c) {
      // Width and height are 16-bit values with the low byte first.
      const int w = t[c * 64] | t[c * 64 + 1] << 8;
      const int h = t[c * 64 + 2] | t[c * 64 + 3] << 8;
      // The spacers of fonts 0 to 2 have sizes but no row in kRanges, so they are let through
      // here; otherwise they would fail as unlisted codes. Rows of kRanges with both sizes 0 do
      // not count as listing a code.
      bool listed = font != 3 && c >= 1 && c <= 15;
      for (const Range& r : kRanges)
        if (r.font == font && c >= r.first && c <= r.last && (r.width != 0 || r.height != 0)) listed = true;
      if (!listed) {
        EXPECT_EQ(w, 0) << int(font) << " 0x" << std::hex << c;
        EXPECT_EQ(h, 0) << int(font) << " 0x" << std::hex << c;
      }
      for (int b = 4; b < 16; ++b) EXPECT_EQ(t[c * 64 + b], 0);
      for (int r = 0; r < 24; ++r) {
        const uint16_t word = static_cast<uint16_t>(t[c * 64 + 16 + 2 * r] | t[c * 64 + 17 + 2 * r] << 8);
        // The leftmost pixel is bit 15, so the allowed bits are the top w ones: width 6 gives
        // 0xFC00. Width 0 shifts everything out and gives 0, and rows from h on allow nothing, so
        // their words must be 0.
        const uint16_t inside = r < h ? static_cast<uint16_t>(0xFFFF << (16 - w)) : 0;
        EXPECT_EQ(word & ~inside & 0xFFFF, 0) << int(font) << " 0x" << std::hex << c << " row " << r;
      }
    }
  }
}

// A text's width is the sum of its glyph widths less one: "10" in SMALL is 6 + 6 - 1 = 11. An
// empty text is 0, not -1.
TEST(Fonts, TextWidthAndHeight) {
  EXPECT_EQ(GetTextWidth(""_k, 0), 0);
  EXPECT_EQ(GetTextWidth("A"_k, 0), 6);
  EXPECT_EQ(GetTextWidth("10"_k, 1), 11);
  EXPECT_EQ(GetTextWidth("GO\x03TO"_k, 0), GetCharWidth('G', 0) + GetCharWidth('O', 0) * 2 + 3 +
                                                GetCharWidth('T', 0) - 1);
  EXPECT_EQ(GetTextWidth("X="_r, 2), 11 + 14 - 1);
  EXPECT_EQ(GetTextHeight(""_k, 2), 0);
  EXPECT_EQ(GetTextHeight("A"_k, 1), 12);
  EXPECT_EQ(GetTextHeight("12"_r, 2), 14);
  const uint8_t mixed[] = {0xB1, 'A', 0};  // a reduced digit and a letter
  // The tallest glyph decides: 14 rows and 24 rows give 24.
  EXPECT_EQ(GetTextHeight(mixed, 2), 24);
  // Font numbers other than 1, 2 and 3 are the system font.
  EXPECT_EQ(&FontOf(0), &SYSTEM);
  // Addresses are compared, so FontOf has to return the table itself and not a copy.
  EXPECT_EQ(&FontOf(1), &SMALL);
  EXPECT_EQ(&FontOf(2), &LARGE);
  EXPECT_EQ(&FontOf(3), &SYMBOL);
  EXPECT_EQ(&FontOf(4), &SYSTEM);
  EXPECT_EQ(&FontOf(255), &SYSTEM);
}

// --- drawing ---------------------------------------------------------------

void ClearPlanes() {
  for (auto& p : vgaPlanes) p.fill(0);
}

// Colour of canvas pixel (x, y), rows past 255 included (offset 40,000 +
// 80 y + x / 8, as display memory holds them).
int Pix(int x, int y) {
  // The shift rounds down for negative x too, so x = -1 reads bit 0 of the byte before the row.
  // That lets a test look just left of or above the canvas for stray paint.
  const int32_t off = CANVAS + 80 * y + (x >> 3);
  int c = 0;
  // Plane k holds bit k of the colour, and the leftmost pixel of a byte is bit 7.
  for (int k = 0; k < 4; ++k) c |= ((vgaPlanes[k][static_cast<std::size_t>(off)] >> (7 - (x & 7))) & 1) << k;
  return c;
}

// Tells whether the table has pixel (i, r) of the glyph set. Positions outside the 16 by 24 cell
// count as blank, so callers can scan past the glyph without reading the next record.
bool Ink(const FontTable& f, int ch, int i, int r) {
  const int word = f[ch * 64 + 16 + 2 * r] | f[ch * 64 + 17 + 2 * r] << 8;
  return i >= 0 && i < 16 && r >= 0 && r < 24 && (word & (0x8000 >> i)) != 0;
}

// Every glyph position within a byte: the glyph's set bits and nothing else
// are painted, and the pen moves on by the width.
TEST(Fonts, CharPaintsExactlyTheGlyphBits) {
  struct Case {
    uint8_t font, ch;
    int16_t x;
    uint8_t y;
  };
  // The x values vary the offset within a byte: 8 is aligned, while the 15-pixel glyph at 101
  // starts at bit 5 and spreads over three bytes.
  const Case cases[] = {
      {0, 'W', 8, 10},   {0, 'W', 13, 10},  {1, 0x83, 21, 3}, {2, 'M', 0, 0},
      {2, 'M', 7, 40},   {2, 0x81, 101, 5}, {3, 0x20, 65, 20}, {3, 0x22, 66, 20},
      {3, 0x10, 143, 7}, {2, 0xB8, 318, 100}, {0, 'A', 318, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "font " << int(c.font) << " ch 0x" << std::hex << int(c.ch) << std::dec
                                    << " x " << c.x);
    ClearPlanes();
    const int w = GetCharWidth(c.ch, c.font);
    // Colour 9 is binary 1001, so planes 1 and 2 have to stay clear while 0 and 3 are painted.
    EXPECT_EQ(Char(c.x, c.y, c.ch, c.font, 9), c.x + w);
    const FontTable& f = FontOf(c.font);
    // The scan goes two rows above and below the cell and nine columns to each side, more than a
    // whole byte, to catch paint in neighbouring bytes.
    for (int r = -2; r < 26; ++r)
      for (int i = -9; i < 25; ++i) {
        const int want = Ink(f, c.ch, i, r) ? 9 : 0;
        ASSERT_EQ(Pix(c.x + i, c.y + r), want) << "column " << i << " row " << r;
      }
  }
}

TEST(Fonts, SecondColourWinsOnlyOnSetPixels) {
  ClearPlanes();
  for (int y = 0; y < 30; ++y)
    for (int b = 0; b < 6; ++b) VgaFillMask(static_cast<uint16_t>(CANVAS + 80 * y + b), 0xFF, 5);
  Text(3, 2, "Ř8"_k, 2, 9);
  // Colours 9 and 2 share no bit, so merging instead of replacing would leave 11 where 2 is
  // expected.
  Text(3, 2, "Ř8"_k, 2, 2);
  const int w1 = GetCharWidth(0x9E, 2);
  int inked = 0;
  for (int r = 0; r < 24; ++r)
    for (int i = 0; i < 40; ++i) {
      // The second glyph starts where the first one's width ends. Columns past it are blank to
      // Ink, so the background 5 must show there.
      const bool ink = i < w1 ? Ink(LARGE, 0x9E, i, r) : Ink(LARGE, '8', i - w1, r);
      EXPECT_EQ(Pix(3 + i, 2 + r), ink ? 2 : 5);
      inked += ink;
    }
  // Without this, a blank font would pass the pixel checks above.
  EXPECT_GT(inked, 40);
}

TEST(Fonts, SpacerLeavesAGapWithoutInk) {
  ClearPlanes();
  // The escape ends at T, which is no hex digit, so the text holds code 3 between the two words.
  Text(10, 20, "GO\x03TO"_k, 0, 15);
  const int gap = 10 + GetCharWidth('G', 0) + GetCharWidth('O', 0);
  // The O before and the T after carry ink; the three spacer columns none.
  for (int r = 0; r < 12; ++r)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Pix(gap + i, 20 + r), 0);
  int t = 0;
  for (int r = 0; r < 12; ++r)
    for (int i = 0; i < GetCharWidth('T', 0); ++i) {
      EXPECT_EQ(Pix(gap + 3 + i, 20 + r), Ink(SYSTEM, 'T', i, r) ? 15 : 0);
      t += Ink(SYSTEM, 'T', i, r);
    }
  EXPECT_GT(t, 5);
}

TEST(Fonts, EmptyGlyphsDrawNothingAndHeightOnlyCounts) {
  ClearPlanes();
  EXPECT_EQ(Char(40, 40, 0x40, 2, 15), 40);  // absent in LARGE
  EXPECT_EQ(Char(40, 40, 0xAC, 2, 15), 40);  // height only
  EXPECT_EQ(Char(40, 40, 0, 0, 15), 40);
  EXPECT_EQ(Char(40, 40, 0x05, 3, 15), 40);  // no spacers in SYMBOL
  EXPECT_EQ(Char(40, 40, 0x15, 3, 15), 45);  // the 5-pixel blank
  for (const auto& p : vgaPlanes)
    for (uint8_t b : p) ASSERT_EQ(b, 0);
  const uint8_t t[] = {0xAC, 0};
  EXPECT_EQ(GetTextHeight(t, 2), 14);
  // With no width to add up, the result stays 0; the one-pixel deduction does not make it
  // negative.
  EXPECT_EQ(GetTextWidth(t, 2), 0);
  EXPECT_EQ(GetCharHeight(0x40, 2), 0);
}

TEST(Fonts, TextStopsAfter256Bytes) {
  // 300 bytes, no terminator: 1-pixel spacers with an I as byte 256 and
  // another as byte 257, which must not be drawn.
  std::array<uint8_t, 300> text;
  // Each spacer is one pixel wide, so the byte at index n is drawn at x = n. No byte is 0, which
  // leaves the length limit alone to stop the text.
  text.fill(1);
  text[255] = 'I';
  text[256] = 'I';
  const int w = GetCharWidth('I', 1);
  EXPECT_EQ(GetTextWidth(text.data(), 1), 255 + w - 1);
  EXPECT_EQ(GetTextHeight(text.data(), 1), 12);
  ClearPlanes();
  Text(0, 0, text.data(), 1, 15);
  int first = 0;
  for (int r = 0; r < 12; ++r) {
    for (int x = 255; x < 255 + w; ++x) first += Pix(x, r) != 0;
    for (int x = 255 + w; x < 300; ++x) EXPECT_EQ(Pix(x, r), 0) << x;
  }
  EXPECT_GT(first, 0);
}

// Rows are not wrapped at 256: a glyph low on the canvas goes on into the
// display memory below it; offsets past the canvas (and its scratch byte)
// are skipped.
TEST(Fonts, RowsContinuePastTheCanvasAndStopAtTheEndOfMemory) {
  ClearPlanes();
  // Rows 250..261 are painted; wrapping at 256 would put the last six on canvas rows 0..5.
  Char(0, 250, 'H', 1, 15);
  for (int x = 0; x < 8; ++x)
    for (int r = 0; r < 12; ++r) {
      EXPECT_EQ(Pix(x, 250 + r), Ink(SMALL, 'H', x, r) ? 15 : 0);
      EXPECT_EQ(Pix(x, r), 0);  // canvas row r untouched
    }
  ClearPlanes();
  // A pattern rather than 0, so that both setting and clearing bits in the scratch byte would
  // show.
  for (auto& p : vgaPlanes) p[VGA_SCRATCH] = 0x5A;
  // Char_ takes the table itself where Char takes a font number. Offset 40,000 + 80 * 318 + 79 is
  // 65,519; one row down it is 65,599, past 16 bits.
  Char_(632, 318, 'W', LARGE, 15);  // rows 318..341: offsets 65,519 and on
  Char_(-4, 318, 'W', LARGE, 15);
  for (auto& p : vgaPlanes) {
    EXPECT_EQ(p[VGA_SCRATCH], 0x5A);
    // An offset cut to 16 bits would land here: 65,599 becomes 63.
    for (uint32_t off = 0; off < 38400; ++off) ASSERT_EQ(p[off], 0);
  }
  // A code beyond a byte only ever takes its low byte.
  EXPECT_EQ(Char_(0, 0, 0x141, SYSTEM, 0), GetCharWidth('A', 0));
}

}  // namespace
