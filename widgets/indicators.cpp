// Machine indicators: the program label tile, the information strip, the
// hand-wheel symbol and the table bar with its reversal marks.
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "link/com.h"
#include "widgets/grutil.h"

namespace {

constexpr uint8_t Row(int y) { return static_cast<uint8_t>(y); }
constexpr int16_t Col(int x) { return static_cast<int16_t>(x); }

constexpr uint8_t Rail = 14;    // rail colour, and the colour of a blinked-off element
constexpr uint8_t Marker = 11;  // table marker
constexpr uint8_t Active = 9;   // active reversal mark

// Colour of a reversal mark from its active and blink bits.
uint8_t MarkColour(uint8_t flags, uint8_t active, uint8_t blink, uint8_t on) {
  if ((flags & active) == 0) return Rail;
  if ((flags & blink) != 0 && on == 0) return Rail;
  return Active;
}

}  // namespace

void PgmLabel(const uint8_t* text) {
  FZone1S(60, 10, 100, 50, 13);
  CText(80, 18, text, 2, 0);
}

void PgmInfo(int16_t x, uint8_t y, int16_t width, const uint8_t* text) {
  Sunken(x, y, Col(x + width), Row(y + 16));
  Text(Col(x + 5), Row(y + 2), text, 1, 0);
}

void HandWheel(int16_t x, uint8_t y, uint8_t step) {
  Char(x, Row(y + 7), 16, 3, 0);
  Char(x, Row(y + 7), 17, 3, 13);
  if (step != 0) Char(x, y, static_cast<uint8_t>(17 + step), 3, 0);
}

void ZBarGraph(int16_t table, int16_t left, int16_t right, uint8_t flags) {
  const uint8_t on = bflag.load(std::memory_order_relaxed);

  FZone1(8, 187, 261, 190, Rail);

  if (table >= -5 && table <= 238) {
    const uint8_t colour = (flags & 0x80) != 0 && on == 0 ? Rail : Marker;
    FZone1(Col(table + 14), 184, Col(table + 22), 193, colour);
  }
  if (left >= 0 && left <= 233) {
    const uint8_t colour = MarkColour(flags, 0x01, 0x02, on);
    const uint8_t topRow = (flags & 0x04) != 0 || (left - 14 < table && table < left) ? 194 : 191;
    FZone1(Col(left + 9), topRow, Col(left + 13), 198, colour);
  }
  if (right >= 0 && right <= 233) {
    const uint8_t colour = MarkColour(flags, 0x10, 0x20, on);
    const uint8_t topRow = (flags & 0x40) != 0 || (right < table && table < right + 14) ? 194 : 191;
    FZone1(Col(right + 23), topRow, Col(right + 27), 198, colour);
  }
}
