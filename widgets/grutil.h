// GRUTIL: the widgets the screens are built from. Stateless: each call
// draws the whole element into the LCD canvas. x is signed 16-bit, y a
// byte, and every y derived from it wraps at 256.
#pragma once
#include <array>
#include <cstdint>

// Basic widgets.
void CText(int16_t x, uint8_t y, const uint8_t* text, uint8_t font, uint8_t colour);
void RText(int16_t x, uint8_t y, const uint8_t* text, uint8_t font, uint8_t colour);
void ScrBkgr();
void LogoBkgr();
void Box(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2);
void FZone1(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour);
void FZone1S(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour);
void Sunken(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2);  // the sunken panel
void Label(const uint8_t* text);
void WinL(int16_t x, uint8_t y, const uint8_t* caption, const uint8_t* value);
void WinS(int16_t x, uint8_t y, const uint8_t* caption, const uint8_t* value);

// Soft-key bar: eight captions, upper and lower line of F1..F4.
using BtnRec = std::array<const uint8_t*, 8>;
void Buttons(const BtnRec& texts);

// Parameter list.
void List(int16_t x, uint8_t y, int16_t width, uint8_t rows, const uint8_t* const* names,
          const uint8_t* const* values, uint8_t count, uint8_t sel, uint8_t* top, uint8_t edit);

// Machine indicators.
void PgmLabel(const uint8_t* text);
void PgmInfo(int16_t x, uint8_t y, int16_t width, const uint8_t* text);
void HandWheel(int16_t x, uint8_t y, uint8_t step);
void ZBarGraph(int16_t table, int16_t left, int16_t right, uint8_t flags);

// Old-LCD text box: the controller's two-line text from DATA3 57..88.
void OldLCD(int16_t x, uint8_t y);
