// The machine panel imitation around the LCD: band, frame, indicator
// squares, the four key images and the function switch; and Logo.
#pragma once
#include <array>
#include <cstdint>

// Panel images as cells, 4 bytes a cell (plane 0 first), rows top to bottom.
extern const std::array<uint8_t, 10880> FnSw;
extern const std::array<std::array<uint8_t, 1176>, 4> FKey;   // F1Key..F4Key
extern const std::array<std::array<uint8_t, 1176>, 4> FKeyP;  // F1KeyP..F4KeyP
extern const std::array<std::array<uint8_t, 1160>, 5> FnSwK;  // FnSwA..FnSwE
// Logo bitmap: w, h, colour, then w * h bytes.
extern const std::array<uint8_t, 3203> LOGO;

void DrawPanel();  // the fixed parts, drawn by InitGraph
void ResetPanel(); // shown state back to "nothing drawn" (0xFFFF)
void DispPnl(int16_t f1, int16_t f2, int16_t f3, int16_t f4, int16_t sw);
void Logo(uint8_t xc, uint8_t y, const uint8_t* bitmap);
