// The fill under mask for the callers that write display memory a byte at
// a time (the canvas primitives and the glyphs): the same operation as
// VgaFillMask, here inline, and the same fill down a column of bytes.
#pragma once
#include <atomic>
#include <cstdint>

#include "graphics/vga.h"

inline constexpr uint32_t VGA_VISIBLE = 38400;  // offsets of the visible picture

// Byte columns 0..79 of the visible picture written since the presenter
// last cleared vgaDirty: vgaDirtyCol0 to vgaDirtyCol1, none while
// vgaDirtyCol0 > vgaDirtyCol1. Every mark in vgaDirty made by the adapter
// operations widens them; rows marked any other way count as wholly changed.
extern uint8_t vgaDirtyCol0, vgaDirtyCol1;

inline void VgaTouchCols(uint32_t c0, uint32_t c1) {
  if (c0 < vgaDirtyCol0) vgaDirtyCol0 = static_cast<uint8_t>(c0);
  if (c1 > vgaDirtyCol1) vgaDirtyCol1 = static_cast<uint8_t>(c1);
}

// Every row and column of the visible picture changed, or none.
void VgaTouchAll();
void VgaClearTouched();

// Marks the row and column of a visible offset as changed.
inline void VgaTouch(uint16_t off) {
  if (off < VGA_VISIBLE) {
    vgaDirty[off / 80] = 1;
    VgaTouchCols(off % 80u, off % 80u);
  }
}

// Plane k takes the masked pixel bits where bit k of the colour is set and
// loses them where it is clear. The four bytes are read before any is
// written back: the planes lie 65,536 bytes apart, and a read queued behind
// a write with the same low address bits waits for it.
inline void VgaMask(uint16_t off, uint8_t mask, uint8_t colour) {
  const uint8_t b0 = vgaPlanes[0][off], b1 = vgaPlanes[1][off];
  const uint8_t b2 = vgaPlanes[2][off], b3 = vgaPlanes[3][off];
  std::atomic_signal_fence(std::memory_order_seq_cst);  // keeps the reads ahead of the writes
  const auto keep = static_cast<uint8_t>(~mask);
  const auto ink = [mask, colour](int k) { return static_cast<uint8_t>(((colour >> k) & 1) ? mask : 0); };
  vgaPlanes[0][off] = static_cast<uint8_t>((b0 & keep) | ink(0));
  vgaPlanes[1][off] = static_cast<uint8_t>((b1 & keep) | ink(1));
  vgaPlanes[2][off] = static_cast<uint8_t>((b2 & keep) | ink(2));
  vgaPlanes[3][off] = static_cast<uint8_t>((b3 & keep) | ink(3));
  VgaTouch(off);
}

// The fill under mask at count offsets step apart from off, in any order:
// a column of bytes down the rows. Offsets wrap at 65,536.
void VgaFillColumn(uint16_t off, uint32_t count, uint32_t step, uint8_t mask, uint8_t colour);
