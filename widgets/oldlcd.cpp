// The old-LCD text box: the controller's two lines of sixteen characters
// from DATA3 57..88, in the dot-matrix glyphs of the symbol font, on a
// green field in a thick black frame.
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "image/image.h"
#include "widgets/grutil.h"

namespace {

constexpr uint8_t Row(int y) { return static_cast<uint8_t>(y); }
constexpr int16_t Col(int x) { return static_cast<int16_t>(x); }

constexpr int Line1 = 57;  // DATA3 offset of the first line
constexpr int Line2 = 73;  // DATA3 offset of the second line
constexpr int Columns = 16;
constexpr uint8_t Blank = 160;

// Glyph of a character byte: 32..127 with the top bit set, anything else blank.
constexpr uint8_t Glyph(uint8_t b) { return b >= 32 && b <= 127 ? static_cast<uint8_t>(b | 0x80) : Blank; }

}  // namespace

void OldLCD(int16_t x, uint8_t y) {
  FillWin(Col(x + 2), Row(y + 2), Col(x + 100), Row(y + 21), 5);
  for (const int dy : {0, 1, 22, 23}) HLine(x, Col(x + 102), Row(y + dy), 0);
  for (const int dx : {0, 1, 101, 102}) VLine(Col(x + dx), y, Row(y + 23), 0);
  for (int i = 0; i < Columns; ++i) {
    const int16_t cx = Col(x + 4 + 6 * i);
    Char(cx, Row(y + 4), Glyph(DATA3[Line1 + i]), 3, 0);
    Char(cx, Row(y + 13), Glyph(DATA3[Line2 + i]), 3, 0);
  }
}
