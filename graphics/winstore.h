// The window store: save, restore and invert canvas rectangles through a
// software model of the adapter's latch and write logic.
#pragma once
#include <cstdint>

void SaveWin(uint16_t x1, uint8_t y1, uint16_t x2, uint8_t y2, uint8_t n);
void RestoreWin(uint8_t n);
void XorWin(uint16_t x1, uint8_t y1, uint16_t x2, uint8_t y2, uint8_t colour);
