// The machine panel imitation: the band with the LCD in its frame, the
// indicator squares, the switch plate (drawn once by InitGraph), the key
// and knob images (redrawn by DispPnl when their state changes), and Logo.
#include "graphics/panel.h"

#include "graphics/vga_mask.h"

#include <span>

#include "graphics/graphics.h"

namespace {

// The cell of eight pixels of one colour.
constexpr uint32_t Solid(uint8_t colour) {
  uint32_t cell = 0;
  for (int k = 0; k < 4; ++k)
    if ((colour >> k) & 1) cell |= 0xFFu << (8 * k);
  return cell;
}

// Colour of screen pixel (x, y) of the band, y 104..375.
constexpr uint8_t BandColour(int x, int y) {
  if (x >= 16 && x <= 335 && y >= 120 && y <= 359) return 0;  // LCD area
  if (x >= 12 && x <= 339 && y >= 116 && y <= 363) return 0;  // inner ring
  if (x >= 8 && x <= 343 && y >= 112 && y <= 367) return 2;   // outer ring
  if (x >= 348 && x <= 363)
    for (int top : {140, 200, 260, 320})
      if (y >= top && y <= top + 19) return 1;  // indicator squares
  return 14;
}

constexpr uint32_t BandCell(int col, int y) {
  uint32_t cell = 0;
  for (int i = 0; i < 8; ++i) {
    const uint8_t c = BandColour(col * 8 + i, y);
    for (int k = 0; k < 4; ++k)
      if ((c >> k) & 1) cell |= (0x80u >> i) << (8 * k);
  }
  return cell;
}

static_assert(BandCell(1, 200) == 0x0000F000u);  // frame edge: 4 dark blue, then 4 black
static_assert(BandCell(0, 104) == Solid(14));

constexpr uint16_t kKeyCol = 46;                                    // byte column of x 368
constexpr std::array<uint16_t, 4> kKeyRow = {126, 186, 246, 306};  // top rows of F1..F4
constexpr uint16_t kPlateCol = 56, kPlateRow = 181;                 // switch plate, x 448
constexpr uint16_t kKnobCol = 61, kKnobRow = 234;                   // knob, x 488

// Cells of an image (4 bytes a cell, plane 0 first) to the screen, its
// top-left cell at byte column col of row row.
void PutImage(std::span<const uint8_t> image, uint16_t cells, uint16_t col, uint16_t row) {
  const std::size_t n = image.size() / 4;
  for (std::size_t i = 0; i < n; ++i) {
    const uint32_t cell = static_cast<uint32_t>(image[4 * i]) | static_cast<uint32_t>(image[4 * i + 1]) << 8 |
                          static_cast<uint32_t>(image[4 * i + 2]) << 16 |
                          static_cast<uint32_t>(image[4 * i + 3]) << 24;
    const auto y = static_cast<uint16_t>(row + i / cells);
    const auto x = static_cast<uint16_t>(col + i % cells);
    Write_(static_cast<uint16_t>(y * 80 + x), cell);
  }
}

// Shown state: F1..F4 and the switch as last drawn; 0xFFFF before the first call.
std::array<uint16_t, 5> shown = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

}  // namespace

void DrawPanel() {
  for (int y = 104; y <= 375; ++y)
    for (int col = 0; col < 80; ++col) Write_(static_cast<uint16_t>(y * 80 + col), BandCell(col, y));
  PutImage(FnSw, 20, kPlateCol, kPlateRow);
}

void ResetPanel() { shown.fill(0xFFFF); }

void DispPnl(int16_t f1, int16_t f2, int16_t f3, int16_t f4, int16_t sw) {
  const std::array<int16_t, 4> keys = {f1, f2, f3, f4};
  for (std::size_t k = 0; k < 4; ++k) {
    // The hook only ever sets 0 or 1; any other non-zero state shows pressed.
    const uint16_t state = keys[k] != 0 ? 1 : 0;
    if (state == shown[k]) continue;
    shown[k] = state;
    PutImage(state ? FKeyP[k] : FKey[k], 6, kKeyCol, kKeyRow[k]);
  }
  // The position comes unchecked from the settings file: one with no knob
  // image keeps the knob as last drawn.
  const auto pos = static_cast<uint16_t>(sw);
  if (pos != shown[4] && pos < FnSwK.size()) {
    shown[4] = pos;
    PutImage(FnSwK[pos], 10, kKnobCol, kKnobRow);
  }
}

void Logo(uint8_t xc, uint8_t y, const uint8_t* bitmap) {
  const uint8_t w = bitmap[0], h = bitmap[1], colour = bitmap[2];
  const uint8_t* bits = bitmap + 3;
  // The eight pixels of a bitmap byte are the eight pixels of one canvas
  // byte, so each byte is one masked write: its set bits painted, its clear
  // bits left alone. Rows wrap at 256; a row's bytes may run on past byte
  // column 79 into the next row, as the pixels would. The offset stays
  // below 40,000 + 80 * 255 + 510, inside display memory.
  for (int i = 0; i < h; ++i) {
    const uint32_t row = CANVAS + 80u * static_cast<uint8_t>(y + i);
    for (int j = 0; j < w; ++j) {
      const uint8_t b = bits[i * w + j];
      if (b != 0) VgaMask(static_cast<uint16_t>(row + xc + j), b, colour & 0x0F);
    }
  }
}
