// GRUTIL: text alignment, the backgrounds, the frame styles, the mode label
// and the two value windows. Every y derived from an argument is taken as a
// byte, the width in which the primitives take rows.
#include "widgets/grutil.h"

#include "graphics/fonts.h"
#include "graphics/graphics.h"

namespace {

constexpr uint8_t Row(int y) { return static_cast<uint8_t>(y); }
constexpr int16_t Col(int x) { return static_cast<int16_t>(x); }

}  // namespace

void CText(int16_t x, uint8_t y, const uint8_t* text, uint8_t font, uint8_t colour) {
  // The text starts half its width left of x, plus one: a width of 21 at x 290 starts at column
  // 281.
  const auto w = static_cast<uint16_t>(GetTextWidth(text, font));
  Text(Col(x - (w >> 1) + 1), y, text, font, colour);
}

void RText(int16_t x, uint8_t y, const uint8_t* text, uint8_t font, uint8_t colour) {
  Text(Col(x - GetTextWidth(text, font)), y, text, font, colour);
}

void Sunken(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2) {
  FillWin(x1, y1, x2, y2, 15);
  HLine(x1, x2, y1, 1);
  VLine(x1, y1, y2, 1);
  // The 0 lines come after the 14 lines and take the two corners where they meet. The outer right
  // and bottom edges keep the 15 of the fill.
  HLine(Col(x1 + 1), Col(x2 - 1), Row(y2 - 1), 14);
  VLine(Col(x2 - 1), Row(y1 + 1), Row(y2 - 1), 14);
  HLine(Col(x1 + 1), Col(x2 - 1), Row(y1 + 1), 0);
  VLine(Col(x1 + 1), Row(y1 + 1), Row(y2 - 1), 0);
}

void FZone1(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour) {
  FillWin(x1, y1, x2, y2, colour);
  // The lower and right edges take the next lower colour, 11 giving 10, except that 14 takes 1.
  const uint8_t shade = colour == 14 ? 1 : static_cast<uint8_t>(colour - 1);
  HLine(x1, x2, y2, shade);
  VLine(x2, y1, y2, shade);
  HLine(x1, x2, y1, 15);
  VLine(x1, y1, y2, 15);
}

void FZone1S(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour) {
  // The shadow goes first, so the tile covers all but a strip four pixels wide on the right and
  // below. A y2 above 251 wraps the shadow's lower row.
  FillWin(Col(x1 + 4), Row(y1 + 4), Col(x2 + 4), Row(y2 + 4), 1);
  FillWin(x1, y1, x2, y2, colour);
  const auto edge = static_cast<uint8_t>(colour - 1);
  HLine(x1, x2, y2, edge);
  VLine(x2, y1, y2, edge);
  HLine(x1, x2, y1, 15);
  VLine(x1, y1, y2, 15);
}

void Box(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2) {
  // Nothing is filled. The light frame lies one pixel right and down and is drawn last, so it wins
  // where the two cross and reaches x2 + 1 and y2 + 1.
  HLine(x1, x2, y1, 1);
  VLine(x1, y1, y2, 1);
  VLine(x2, y1, y2, 1);
  HLine(x1, x2, y2, 1);
  const int16_t a = Col(x1 + 1), b = Col(x2 + 1);
  const uint8_t c = Row(y1 + 1), d = Row(y2 + 1);
  HLine(a, b, c, 15);
  VLine(a, c, d, 15);
  VLine(b, c, d, 15);
  HLine(a, b, d, 15);
}

void ScrBkgr() {
  ClrScr(14);
  HLine(0, 319, 239, 1);
  VLine(319, 0, 239, 1);
  // Drawn after the dark edges, so the corners at 319,0 and 0,239 end up light.
  HLine(0, 319, 0, 15);
  VLine(0, 0, 239, 15);
}

void LogoBkgr() {
  Sunken(8, 8, 261, 195);
}

void Label(const uint8_t* text) {
  FZone1S(10, 10, 50, 50, 7);
  CText(30, 18, text, 2, 0);
}

void WinL(int16_t x, uint8_t y, const uint8_t* caption, const uint8_t* value) {
  Sunken(x, y, Col(x + 130), Row(y + 23));
  Text(Col(x + 5), Row(y + 5), caption, 2, 0);
  RText(Col(x + 127), Row(y + 5), value, 2, 0);
}

void WinS(int16_t x, uint8_t y, const uint8_t* caption, const uint8_t* value) {
  Sunken(x, y, Col(x + 50), Row(y + 14));
  // The caption stands above the panel, so y must be at least 12: a y of 5 would wrap to row 249.
  Text(Col(x + 2), Row(y - 12), caption, 1, 0);
  CText(Col(x + 25), Row(y + 4), value, 0, 0);
}
