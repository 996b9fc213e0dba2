// FONTS: the four bitmap fonts and the text operations. A font is 256
// glyph records of 64 bytes: width (LE 16), height (LE 16), 12 zero bytes,
// 24 row words (LE 16, bit 15 the leftmost column).
#pragma once
#include <array>
#include <cstdint>

using FontTable = std::array<uint8_t, 256 * 64>;

extern const FontTable SYSTEM;
extern const FontTable SMALL;
extern const FontTable LARGE;
extern const FontTable SYMBOL;

// Font numbers: 1 SMALL, 2 LARGE, 3 SYMBOL, any other SYSTEM.
const FontTable& FontOf(uint8_t font);

int16_t Char(int16_t x, uint8_t y, uint8_t ch, uint8_t font, uint8_t colour);
void Text(int16_t x, uint8_t y, const uint8_t* text, uint8_t font, uint8_t colour);
int GetCharWidth(uint8_t ch, uint8_t font);
int GetCharHeight(uint8_t ch, uint8_t font);
int GetTextWidth(const uint8_t* text, uint8_t font);
int GetTextHeight(const uint8_t* text, uint8_t font);

int16_t Char_(int16_t x, int16_t y, int16_t ch, const FontTable& font, int16_t colour);
void Text_(int16_t x, int16_t y, const uint8_t* text, const FontTable& font, int16_t colour);
int GetCharWidth_(int16_t ch, const FontTable& font);
int GetCharHeight_(int16_t ch, const FontTable& font);
int GetTextWidth_(const uint8_t* text, const FontTable& font);
int GetTextHeight_(const uint8_t* text, const FontTable& font);
