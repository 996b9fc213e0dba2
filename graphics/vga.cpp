#include "graphics/vga.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "graphics/vga_mask.h"
#include "graphics/vga_present.h"

std::array<std::array<uint8_t, VGA_PLANE>, 4> vgaPlanes{};
std::array<std::array<uint8_t, 3>, 256> vgaDac{};
std::array<uint8_t, 480> vgaDirty{};
uint8_t vgaDirtyCol0 = 80, vgaDirtyCol1 = 0;

namespace {

constexpr uint32_t kVisible = VGA_VISIBLE;  // offsets of the visible picture
uint8_t mode = 0x03;  // text mode until the picture is set
bool blanked = false;

// Rows of the visible picture met by offsets off .. off + count - 1 (no
// wrap), and their columns.
void TouchSpan(uint32_t off, uint32_t count) {
  if (count == 0 || off >= kVisible) return;
  const uint32_t last = std::min(off + count - 1, kVisible - 1);
  for (uint32_t y = off / 80; y <= last / 80; ++y) vgaDirty[y] = 1;
  if (off / 80 == last / 80) {
    VgaTouchCols(off % 80, last % 80);
  } else {
    VgaTouchCols(0, 79);
  }
}

// The rows of a block of rows runs of bytes offsets from off, 80 apart
// (bytes at most 80, no wrap), and its columns.
void TouchBlock(uint32_t off, uint32_t rows, uint32_t bytes) {
  if (off >= kVisible) return;
  const uint32_t last = std::min(off + (rows - 1) * 80 + bytes - 1, kVisible - 1);
  for (uint32_t y = off / 80; y <= last / 80; ++y) vgaDirty[y] = 1;
  const uint32_t c0 = off % 80;
  if (c0 + bytes <= 80) {
    VgaTouchCols(c0, c0 + bytes - 1);
  } else {
    VgaTouchCols(0, 79);
  }
}

// Splits a run of count offsets from off into pieces that do not pass
// offset 65,535, and hands each piece (start, length, index of its first
// offset in the run) to f.
template <typename F>
void Pieces(uint16_t off, uint32_t count, F f) {
  uint32_t done = 0;
  uint32_t at = off;
  while (done < count) {
    const uint32_t n = std::min(count - done, VGA_PLANE - at);
    f(at, n, done);
    done += n;
    at = 0;
  }
}

}  // namespace

uint8_t VgaDacEntry(uint8_t colour) {
  colour &= 0x0F;
  if (colour < 6) return colour;
  if (colour == 6) return 20;
  if (colour == 7) return 7;
  return static_cast<uint8_t>(56 + (colour - 8));
}

void VgaFillMask(uint16_t off, uint8_t mask, uint8_t colour) { VgaMask(off, mask, colour); }

void VgaPaintBits(uint16_t off, uint8_t bits, uint8_t colour) { VgaMask(off, bits, colour); }

uint32_t VgaReadCell(uint16_t off) {
  return static_cast<uint32_t>(vgaPlanes[0][off]) | static_cast<uint32_t>(vgaPlanes[1][off]) << 8 |
         static_cast<uint32_t>(vgaPlanes[2][off]) << 16 | static_cast<uint32_t>(vgaPlanes[3][off]) << 24;
}

void VgaWriteCell(uint16_t off, uint32_t cell) {
  // The adapter builds the cell in the scratch byte and copies it through
  // the latches; the scratch byte ends up holding the cell.
  for (int k = 0; k < 4; ++k) {
    const auto b = static_cast<uint8_t>(cell >> (8 * k));
    vgaPlanes[k][VGA_SCRATCH] = b;
    vgaPlanes[k][off] = b;
  }
  VgaTouch(off);
}

void VgaCopyCell(uint16_t target, uint16_t source) {
  for (int k = 0; k < 4; ++k) vgaPlanes[k][target] = vgaPlanes[k][source];
  VgaTouch(target);
}

void VgaFillRun(uint16_t off, uint32_t count, uint8_t colour) {
  Pieces(off, count, [colour](uint32_t at, uint32_t n, uint32_t) {
    for (int k = 0; k < 4; ++k) std::memset(&vgaPlanes[k][at], ((colour >> k) & 1) ? 0xFF : 0x00, n);
    TouchSpan(at, n);
  });
}

void VgaWriteRun(uint16_t off, uint32_t count, uint32_t cell) {
  if (count == 0) return;
  Pieces(off, count, [cell](uint32_t at, uint32_t n, uint32_t) {
    for (int k = 0; k < 4; ++k) std::memset(&vgaPlanes[k][at], static_cast<uint8_t>(cell >> (8 * k)), n);
    TouchSpan(at, n);
  });
  for (int k = 0; k < 4; ++k) vgaPlanes[k][VGA_SCRATCH] = static_cast<uint8_t>(cell >> (8 * k));
}

void VgaCopyRun(uint16_t target, uint16_t source, uint32_t count) {
  // A rising copy is a memmove unless the target lies inside the source
  // ahead of it (then the copy repeats bytes) or either end wraps.
  const uint32_t t = target;
  const uint32_t s = source;
  const bool wraps = t + count > VGA_PLANE || s + count > VGA_PLANE;
  const bool repeats = t > s && t < s + count;
  if (!wraps && !repeats) {
    for (int k = 0; k < 4; ++k) std::memmove(&vgaPlanes[k][t], &vgaPlanes[k][s], count);
    TouchSpan(t, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i)
    VgaCopyCell(static_cast<uint16_t>(target + i), static_cast<uint16_t>(source + i));
}

namespace {

constexpr uint32_t kRowBytes = 80;

// The block from off lies inside the planes without wrapping.
inline bool BlockFits(uint32_t off, uint32_t rows, uint32_t bytes) {
  return rows == 0 || off + (rows - 1) * kRowBytes + bytes <= VGA_PLANE;
}

// n bytes of v from p, 16 at a time; the last 16 may overlap the ones
// before.
inline void SetBytes(uint8_t* p, uint8_t v, uint32_t n) {
  std::array<uint8_t, 16> pat;
  pat.fill(v);
  if (n >= 16) {
    for (uint32_t i = 0; i + 16 <= n; i += 16) std::memcpy(p + i, pat.data(), 16);
    std::memcpy(p + n - 16, pat.data(), 16);
    return;
  }
  if (n >= 8) {
    std::memcpy(p, pat.data(), 8);
    std::memcpy(p + n - 8, pat.data(), 8);
    return;
  }
  if (n >= 4) {
    std::memcpy(p, pat.data(), 4);
    std::memcpy(p + n - 4, pat.data(), 4);
    return;
  }
  if (n >= 2) {
    std::memcpy(p, pat.data(), 2);
    std::memcpy(p + n - 2, pat.data(), 2);
    return;
  }
  if (n == 1) p[0] = v;
}

template <uint32_t Bytes>
void SetRows(uint8_t* p, uint32_t rows, uint8_t v) {
  for (uint32_t r = 0; r < rows; ++r) std::memset(p + r * kRowBytes, v, Bytes);
}

template <uint32_t Bytes>
void CopyRows(uint8_t* t, const uint8_t* s, uint32_t rows) {
  for (uint32_t r = 0; r < rows; ++r) std::memcpy(t + r * kRowBytes, s + r * kRowBytes, Bytes);
}

}  // namespace

void VgaFillBlock(uint16_t off, uint32_t rows, uint32_t bytes, uint8_t colour) {
  if (rows == 0 || bytes == 0) return;
  if (!BlockFits(off, rows, bytes) || bytes > kRowBytes) {
    for (uint32_t r = 0; r < rows; ++r) VgaFillRun(static_cast<uint16_t>(off + r * kRowBytes), bytes, colour);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    const uint8_t v = ((colour >> k) & 1) ? 0xFF : 0x00;
    uint8_t* p = &vgaPlanes[k][off];
    for (uint32_t r = 0; r < rows; ++r) SetBytes(p + r * kRowBytes, v, bytes);
  }
  TouchBlock(off, rows, bytes);
}

void VgaWriteBlock(uint16_t off, uint32_t rows, uint32_t bytes, uint32_t cell) {
  if (rows == 0 || bytes == 0) return;
  if (!BlockFits(off, rows, bytes) || bytes > kRowBytes) {
    for (uint32_t r = 0; r < rows; ++r) VgaWriteRun(static_cast<uint16_t>(off + r * kRowBytes), bytes, cell);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    const auto v = static_cast<uint8_t>(cell >> (8 * k));
    uint8_t* p = &vgaPlanes[k][off];
    if (bytes == 40) {
      SetRows<40>(p, rows, v);  // the canvas row shown
    } else {
      for (uint32_t r = 0; r < rows; ++r) std::memset(p + r * kRowBytes, v, bytes);
    }
    vgaPlanes[k][VGA_SCRATCH] = v;
  }
  TouchBlock(off, rows, bytes);
}

void VgaCopyBlock(uint16_t target, uint16_t source, uint32_t rows, uint32_t bytes) {
  if (rows == 0 || bytes == 0) return;
  const uint32_t span = (rows - 1) * kRowBytes + bytes;
  const uint32_t t = target;
  const uint32_t s = source;
  // Disjoint blocks inside the planes copy the same in any order.
  const bool apart = t + span <= s || s + span <= t;
  if (!BlockFits(t, rows, bytes) || !BlockFits(s, rows, bytes) || !apart || bytes > kRowBytes) {
    for (uint32_t r = 0; r < rows; ++r)
      VgaCopyRun(static_cast<uint16_t>(t + r * kRowBytes), static_cast<uint16_t>(s + r * kRowBytes), bytes);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    uint8_t* tp = &vgaPlanes[k][t];
    const uint8_t* sp = &vgaPlanes[k][s];
    if (bytes == 40) {
      CopyRows<40>(tp, sp, rows);
    } else {
      for (uint32_t r = 0; r < rows; ++r) std::memcpy(tp + r * kRowBytes, sp + r * kRowBytes, bytes);
    }
  }
  TouchBlock(t, rows, bytes);
}

void VgaFillColumn(uint16_t off, uint32_t count, uint32_t step, uint8_t mask, uint8_t colour) {
  if (count == 0 || mask == 0) return;
  const uint32_t last = off + (count - 1) * step;
  if (step == 0 || last >= VGA_PLANE) {
    for (uint32_t i = 0; i < count; ++i) VgaMask(static_cast<uint16_t>(off + i * step), mask, colour);
    return;
  }
  // Byte after byte, each byte's four planes read before any is written
  // (a read behind a write 65,536 bytes away waits for it).
  const auto keep = static_cast<uint8_t>(~mask);
  const auto ink = [mask, colour](int k) { return static_cast<uint8_t>(((colour >> k) & 1) ? mask : 0); };
  const uint8_t i0 = ink(0), i1 = ink(1), i2 = ink(2), i3 = ink(3);
  for (uint32_t i = 0, at = off; i < count; ++i, at += step) {
    const uint8_t b0 = vgaPlanes[0][at], b1 = vgaPlanes[1][at];
    const uint8_t b2 = vgaPlanes[2][at], b3 = vgaPlanes[3][at];
    std::atomic_signal_fence(std::memory_order_seq_cst);
    vgaPlanes[0][at] = static_cast<uint8_t>((b0 & keep) | i0);
    vgaPlanes[1][at] = static_cast<uint8_t>((b1 & keep) | i1);
    vgaPlanes[2][at] = static_cast<uint8_t>((b2 & keep) | i2);
    vgaPlanes[3][at] = static_cast<uint8_t>((b3 & keep) | i3);
  }
  if (off >= kVisible) return;
  if (step == kRowBytes) {
    TouchBlock(off, count, 1);
  } else {
    for (uint32_t i = 0; i < count; ++i) VgaTouch(static_cast<uint16_t>(off + i * step));
  }
}

void VgaReadPalette(uint8_t colour, uint8_t rgb[3]) {
  const auto& e = vgaDac[VgaDacEntry(colour)];
  rgb[0] = e[0];
  rgb[1] = e[1];
  rgb[2] = e[2];
}

void VgaWritePalette(uint8_t colour, const uint8_t rgb[3]) {
  auto& e = vgaDac[VgaDacEntry(colour)];
  for (int i = 0; i < 3; ++i) e[i] = rgb[i] & 0x3F;
  VgaTouchAll();
}

void VgaBlank(bool blank) {
  blanked = blank;
  VgaTouchAll();
}

bool VgaBlanked() { return blanked; }

void VgaWait400() {
  if (!VgaHeadless()) std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

uint8_t VgaQueryMode() { return mode; }

bool VgaSetMode12() {
  if (!VgaOpen()) return false;
  mode = VGA_MODE12;
  for (auto& p : vgaPlanes) std::memset(p.data(), 0, kVisible);
  VgaTouchAll();
  return true;
}

void VgaRestoreMode(uint8_t m) {
  if (m != VGA_MODE12) VgaClose();
  mode = m;
}

void VgaTouchRows(uint16_t y1, uint16_t y2) {
  for (uint32_t y = y1; y <= y2 && y < 480; ++y) vgaDirty[y] = 1;
  if (y1 <= y2 && y1 < 480) VgaTouchCols(0, 79);
}

void VgaTouchAll() {
  vgaDirty.fill(1);
  VgaTouchCols(0, 79);
}

void VgaClearTouched() {
  vgaDirty.fill(0);
  vgaDirtyCol0 = 80;
  vgaDirtyCol1 = 0;
}
