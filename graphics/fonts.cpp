// FONTS: glyph drawing and text measuring over the four font tables. The
// tables themselves are compiled from the text art in graphics/fonts/.
#include "graphics/fonts.h"

#include <array>
#include <cstring>

#include "graphics/vga.h"
#include "graphics/vga_mask.h"

namespace {

constexpr int32_t kCanvas = 40000;     // display offset of canvas pixel (0, 0)
constexpr int32_t kLastOffset = 65534;  // 65,535 is the cell write's scratch byte
constexpr int kMaxText = 256;           // a text is never longer than this

constexpr std::size_t Record(int16_t ch) { return static_cast<std::size_t>(ch & 0xFF) * 64; }

// Width and height as the record holds them, kept inside the record's
// 16 columns and 24 row words whatever the table says.
int Width(const FontTable& font, int16_t ch) {
  const std::size_t r = Record(ch);
  const int w = font[r] | font[r + 1] << 8;
  return w > 16 ? 16 : w;
}

int Height(const FontTable& font, int16_t ch) {
  const std::size_t r = Record(ch);
  const int h = font[r + 2] | font[r + 3] << 8;
  return h > 24 ? 24 : h;
}

void Paint(int32_t off, uint8_t bits, uint8_t colour) {
  if (bits == 0 || off < 0 || off > kLastOffset) return;
  VgaMask(static_cast<uint16_t>(off), bits, colour);
}

}  // namespace

const FontTable& FontOf(uint8_t font) {
  switch (font) {
    case 1:
      return SMALL;
    case 2:
      return LARGE;
    case 3:
      return SYMBOL;
    default:
      return SYSTEM;
  }
}

int16_t Char_(int16_t x, int16_t y, int16_t ch, const FontTable& font, int16_t colour) {
  const int w = Width(font, ch);
  const int h = Height(font, ch);
  if (w != 0 && h != 0) {
    const std::size_t rec = Record(ch);
    const int shift = 8 - (x & 7);
    const int32_t column = x >> 3;  // arithmetic: columns left of 0 fall in the row before
    const auto c = static_cast<uint8_t>(colour);
    const int32_t top = kCanvas + 80 * static_cast<int32_t>(y) + column;
    const int32_t bottom = top + 80 * (h - 1) + 2;
    if (top >= static_cast<int32_t>(VGA_VISIBLE) && bottom <= kLastOffset) {
      // The whole glyph lies in display memory below the visible picture:
      // plane after plane, each glyph row as one four-byte read and write
      // (bits 0 leave a byte as it is, the fourth byte is never painted).
      // Blank rows above and below the ink are left out.
      std::array<uint32_t, 24> ink;
      int first = h, last = -1;
      for (int r = 0; r < h; ++r) {
        const uint32_t bits = static_cast<uint32_t>(font[rec + 16 + 2 * r] | font[rec + 17 + 2 * r] << 8) << shift;
        const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                                           static_cast<uint8_t>(bits), 0};
        std::memcpy(&ink[r], bytes.data(), 4);
        if (bits != 0) {
          if (first == h) first = r;
          last = r;
        }
      }
      for (int k = 0; k < 4; ++k) {
        uint8_t* p = &vgaPlanes[k][static_cast<uint32_t>(top)];
        const bool on = (c >> k) & 1;
        for (int r = first; r <= last; ++r) {
          uint32_t v;
          std::memcpy(&v, p + 80 * r, 4);
          v = on ? (v | ink[r]) : (v & ~ink[r]);
          std::memcpy(p + 80 * r, &v, 4);
        }
      }
      return static_cast<int16_t>(x + w);
    }
    for (int r = 0; r < h; ++r) {
      const uint32_t word = font[rec + 16 + 2 * r] | font[rec + 17 + 2 * r] << 8;
      if (word == 0) continue;
      // The row word moved to the pixel position of x within its byte,
      // spread over the (at most) three bytes it touches.
      const uint32_t bits = word << shift;
      const int32_t off = kCanvas + 80 * (static_cast<int32_t>(y) + r) + column;
      Paint(off, static_cast<uint8_t>(bits >> 16), c);
      Paint(off + 1, static_cast<uint8_t>(bits >> 8), c);
      Paint(off + 2, static_cast<uint8_t>(bits), c);
    }
  }
  return static_cast<int16_t>(x + w);
}

void Text_(int16_t x, int16_t y, const uint8_t* text, const FontTable& font, int16_t colour) {
  for (int i = 0; i < kMaxText && text[i] != 0; ++i) x = Char_(x, y, text[i], font, colour);
}

int GetCharWidth_(int16_t ch, const FontTable& font) { return Width(font, ch); }

int GetCharHeight_(int16_t ch, const FontTable& font) { return Height(font, ch); }

int GetTextWidth_(const uint8_t* text, const FontTable& font) {
  int sum = 0;
  for (int i = 0; i < kMaxText && text[i] != 0; ++i) sum += Width(font, text[i]);
  return sum != 0 ? sum - 1 : 0;
}

int GetTextHeight_(const uint8_t* text, const FontTable& font) {
  int h = 0;
  for (int i = 0; i < kMaxText && text[i] != 0; ++i) {
    const int g = Height(font, text[i]);
    if (g > h) h = g;
  }
  return h;
}

int16_t Char(int16_t x, uint8_t y, uint8_t ch, uint8_t font, uint8_t colour) {
  return Char_(x, y, ch, FontOf(font), colour);
}

void Text(int16_t x, uint8_t y, const uint8_t* text, uint8_t font, uint8_t colour) {
  Text_(x, y, text, FontOf(font), colour);
}

int GetCharWidth(uint8_t ch, uint8_t font) { return GetCharWidth_(ch, FontOf(font)); }
int GetCharHeight(uint8_t ch, uint8_t font) { return GetCharHeight_(ch, FontOf(font)); }
int GetTextWidth(const uint8_t* text, uint8_t font) { return GetTextWidth_(text, FontOf(font)); }
int GetTextHeight(const uint8_t* text, uint8_t font) { return GetTextHeight_(text, FontOf(font)); }
