// Reading the LCD canvas straight from display memory, for the widget
// tests: canvas pixel (x, y) is bit 7 - (x mod 8) of byte 40000 + 80 y +
// x / 8 in each plane, plane k giving colour bit k.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

#include "graphics/vga.h"

namespace canvas {

inline uint32_t Offset(int x, int y) { return 40000u + 80u * static_cast<uint32_t>(y) + static_cast<uint32_t>(x) / 8u; }

inline int Px(int x, int y) {
  const uint32_t off = Offset(x, y);
  const int bit = 7 - x % 8;
  int c = 0;
  for (int k = 0; k < 4; ++k) c |= ((vgaPlanes[k][off] >> bit) & 1) << k;
  return c;
}

// The whole canvas memory (rows 0..255, all 80 bytes) in one colour.
inline void Clear(uint8_t colour) {
  for (int k = 0; k < 4; ++k) {
    const uint8_t b = ((colour >> k) & 1) ? 0xFF : 0x00;
    for (uint32_t off = 40000; off < 65535; ++off) vgaPlanes[k][off] = b;
  }
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels of one colour in columns x1..x2, rows y1..y2.
inline Pixels Ink(int colour, int x1 = 0, int y1 = 0, int x2 = 319, int y2 = 255) {
  Pixels s;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Px(x, y) == colour) s.insert({x, y});
  return s;
}

// The pixels of a colour that a drawing leaves on a canvas cleared to bg.
inline Pixels InkOf(const std::function<void()>& draw, int colour, uint8_t bg) {
  Clear(bg);
  draw();
  return Ink(colour);
}

inline Pixels Shift(const Pixels& p, int dx, int dy) {
  Pixels s;
  for (auto [x, y] : p) s.insert({x + dx, y + dy});
  return s;
}

// Every pixel of the rectangle has the colour.
inline bool All(int colour, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Px(x, y) != colour) return false;
  return true;
}

}  // namespace canvas
