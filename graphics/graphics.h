// GRAPHICS: display memory and the LCD canvas, the video mode and palette,
// and the drawing primitives of the canvas.
#pragma once
#include <array>
#include <cstdint>

inline constexpr uint16_t CANVAS = 40000;  // display offset of canvas pixel (0, 0)

// The system's 16 colours, 6-bit red, green, blue.
extern const std::array<uint8_t, 48> PALETTE;
extern std::array<uint8_t, 48> OLDPALETTE;
extern uint8_t VIDEOMODE;

// Window-store buffers (four blocks, each with a 65,536-byte cell window).
extern std::array<uint8_t*, 4> vbuf;
extern std::array<uint32_t*, 4> VRAM;
// Allocator of the window-store blocks; replaceable so that tests can make
// it fail. Returns nullptr when memory is short.
using GraphAlloc = void* (*)(std::size_t);
using GraphFree = void (*)(void*);
void SetGraphAllocator(GraphAlloc alloc, GraphFree release);

int InitGraph();  // 0 ready, 1 not enough memory, 2 the mode cannot be set
void CloseGraph();
void Refresh();

int InitGraph_(const uint8_t* palette);
void CloseGraph_();
void CLRSCR_();
uint32_t Read_(uint16_t offset);
void Write_(uint16_t offset, uint32_t cell);
void Refresh_(uint16_t target, uint16_t source);

// Canvas primitives: x signed 16-bit, y a byte (taken modulo 256), end
// points inclusive, nothing clipped.
void Pixel(int16_t x, uint8_t y, uint8_t colour);
int GetPixel(int16_t x, int16_t y);  // colour of a pixel of the visible picture
void VLine(int16_t x, uint8_t y1, uint8_t y2, uint8_t colour);
void HLine(int16_t x1, int16_t x2, uint8_t y, uint8_t colour);
void DotVLine(int16_t x, uint8_t y1, uint8_t y2, uint8_t colour, uint8_t phase);
void DotHLine(int16_t x1, int16_t x2, uint8_t y, uint8_t colour, uint8_t phase);
void Line(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour);
void FillWin(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour);
void ClrScr(uint8_t colour);

// The low-level forms, every argument a 16-bit integer.
void PutPixel_(int16_t x, int16_t y, int16_t colour);
int GetPixel_(int16_t x, int16_t y);
void VLine_(int16_t x, int16_t y1, int16_t y2, int16_t colour);
void HLine_(int16_t x1, int16_t x2, int16_t y, int16_t colour);
void DVLine_(int16_t x, int16_t y1, int16_t y2, int16_t phase, int16_t colour);
void DHLine_(int16_t x1, int16_t x2, int16_t y, int16_t phase, int16_t colour);
void Line_(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void FillWin_(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

extern int16_t DIFF, DELTA, SECLEN;
