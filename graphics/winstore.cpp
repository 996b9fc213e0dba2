// The window store: canvas rectangles saved into, restored from and inverted
// through a software model of the adapter's latch and write logic. Cells
// are kept packed, 4 bits a pixel, leftmost pixel in bits 28..31.
#include "graphics/winstore.h"

#include <array>
#include <utility>

#include "graphics/graphics.h"

// X1Mask[b]: bit i of a plane byte to bit 4 i (bit 0 of nibble i).
constexpr std::array<uint32_t, 256> X1Mask = [] {
  std::array<uint32_t, 256> t{};
  for (uint32_t b = 0; b < 256; ++b)
    for (uint32_t i = 0; i < 8; ++i)
      if ((b >> i) & 1) t[b] |= 1u << (4 * i);
  return t;
}();

// X2Mask[n]: bit k of a nibble to bit 8 k (bit 0 of plane byte k).
constexpr std::array<uint32_t, 16> X2Mask = [] {
  std::array<uint32_t, 16> t{};
  for (uint32_t n = 0; n < 16; ++n)
    for (uint32_t k = 0; k < 4; ++k)
      if ((n >> k) & 1) t[n] |= 1u << (8 * k);
  return t;
}();

// BitMask[m]: nibble i is 0xF where bit i of the pixel mask m is set.
constexpr std::array<uint32_t, 256> BitMask = [] {
  std::array<uint32_t, 256> t{};
  for (uint32_t m = 0; m < 256; ++m)
    for (uint32_t i = 0; i < 8; ++i)
      if ((m >> i) & 1) t[m] |= 0xFu << (4 * i);
  return t;
}();

// ColorMask[n]: colour n in all eight nibbles.
constexpr std::array<uint32_t, 16> ColorMask = [] {
  std::array<uint32_t, 16> t{};
  for (uint32_t n = 0; n < 16; ++n) t[n] = n * 0x11111111u;
  return t;
}();

static_assert(X1Mask[0x80] == 0x10000000u && X1Mask[0xFF] == 0x11111111u);
static_assert(X2Mask[0xF] == 0x01010101u && X2Mask[0x2] == 0x00000100u);
static_assert(BitMask[0x81] == 0xF000000Fu && ColorMask[3] == 0x33333333u);

// The emulated registers.
uint32_t PxReg = 0;
uint8_t ModeReg = 0;   // bits 4..5: 0 replace, 1 exclusive-or
uint8_t ColorReg = 0;  // bits 0..3: colour of the exclusive-or
uint8_t MaskReg = 0;   // pixels a store changes, bit 7 the leftmost
uint16_t DPTR1 = 0;    // cell address of the next load
uint16_t DPTR = 0;     // cell address of the next store

namespace {

constexpr uint16_t kShownCells = 9600;  // cell addresses of the shown canvas
constexpr uint16_t kStoreCells = 10240;
constexpr uint8_t kReplace = 0x00;
constexpr uint8_t kXor = 0x10;

struct WinDesc {
  uint16_t x1, x2, y1, y2;
};
std::array<WinDesc, 5> wins{};

inline uint16_t CanvasOffset(uint16_t a) {
  return static_cast<uint16_t>(CANVAS + 80 * (a / 40) + a % 40);
}

uint32_t Pack(uint32_t planar) {
  return X1Mask[planar & 0xFF] | X1Mask[(planar >> 8) & 0xFF] << 1 | X1Mask[(planar >> 16) & 0xFF] << 2 |
         X1Mask[planar >> 24] << 3;
}

uint32_t Unpack(uint32_t packed) {
  uint32_t planar = 0;
  for (uint32_t i = 0; i < 8; ++i) planar |= X2Mask[(packed >> (4 * i)) & 0xF] << i;
  return planar;
}

uint32_t GetCell(uint16_t a) {
  if (a < kShownCells) return Pack(Read_(CanvasOffset(a)));
  return VRAM[a / 16384][a % 16384];
}

void PutCell(uint16_t a, uint32_t packed) {
  if (a < kShownCells) {
    Write_(CanvasOffset(a), Unpack(packed));
  } else {
    VRAM[a / 16384][a % 16384] = packed;
  }
}

void LoadCell() { PxReg = GetCell(DPTR1); }

void StoreCell() {
  const uint32_t old = GetCell(DPTR);
  const uint32_t m = BitMask[MaskReg];
  const uint32_t cell = ((ModeReg >> 4) & 3) == 1 ? old ^ (ColorMask[ColorReg & 0xF] & m)
                                                  : (PxReg & m) | (old & ~m);
  PutCell(DPTR, cell);
}

// Pixels s1..s2 of a cell (pixel 0 is bit 7).
constexpr uint8_t EdgeMask(uint16_t s1, uint16_t s2) {
  return static_cast<uint8_t>((0xFFu >> s1) & (0xFFu << (7 - s2)));
}

// The mask of byte column j of a rectangle from column x1 to x2.
uint8_t ColumnMask(uint16_t j, uint16_t x1, uint16_t x2) {
  const uint16_t first = x1 / 8;
  const uint16_t last = x2 / 8;
  if (first == last) return EdgeMask(x1 % 8, x2 % 8);
  if (j == first) return EdgeMask(x1 % 8, 7);
  if (j == last) return EdgeMask(0, x2 % 8);
  return 0xFF;
}

}  // namespace

void SaveWin(uint16_t x1, uint8_t y1, uint16_t x2, uint8_t y2, uint8_t n) {
  if (n > 4) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  wins[n] = WinDesc{x1, x2, y1, y2};
  auto target = static_cast<uint16_t>((n + 1) * kStoreCells);
  ModeReg = kReplace;
  MaskReg = 0xFF;
  for (uint32_t j = x1 / 8u; j <= x2 / 8u; ++j) {
    for (uint32_t y = y1; y <= y2; ++y) {
      DPTR1 = static_cast<uint16_t>(40 * y + j);
      LoadCell();
      DPTR = target;
      StoreCell();
      ++target;
    }
  }
}

void RestoreWin(uint8_t n) {
  if (n > 4) return;
  const WinDesc w = wins[n];
  auto source = static_cast<uint16_t>((n + 1) * kStoreCells);
  ModeReg = kReplace;
  for (uint32_t j = w.x1 / 8u; j <= w.x2 / 8u; ++j) {
    MaskReg = ColumnMask(static_cast<uint16_t>(j), w.x1, w.x2);
    for (uint32_t y = w.y1; y <= w.y2; ++y) {
      DPTR1 = source;
      LoadCell();
      ++source;
      DPTR = static_cast<uint16_t>(40 * y + j);
      StoreCell();
    }
  }
}

void XorWin(uint16_t x1, uint8_t y1, uint16_t x2, uint8_t y2, uint8_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  ModeReg = kXor;
  ColorReg = colour & 0x0F;
  for (uint32_t j = x1 / 8u; j <= x2 / 8u; ++j) {
    MaskReg = ColumnMask(static_cast<uint16_t>(j), x1, x2);
    for (uint32_t y = y1; y <= y2; ++y) {
      DPTR = static_cast<uint16_t>(40 * y + j);
      StoreCell();
    }
  }
}
