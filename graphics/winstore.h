// The window store: save, restore and invert canvas rectangles through a
// software model of the adapter's latch and write logic.
#pragma once
#include <cstdint>

void SaveWin(uint16_t x1, uint8_t y1, uint16_t x2, uint8_t y2, uint8_t n);
void RestoreWin(uint8_t n);
void XorWin(uint16_t x1, uint8_t y1, uint16_t x2, uint8_t y2, uint8_t colour);

// The emulated registers: the latch (a packed cell), the raster operation
// (bits 4..5: 0 replace, 1 exclusive-or), the exclusive-or colour, the pixel
// mask of a store, and the cell addresses of the next load and store.
extern uint32_t PxReg;
extern uint8_t ModeReg, ColorReg, MaskReg;
extern uint16_t DPTR1, DPTR;
