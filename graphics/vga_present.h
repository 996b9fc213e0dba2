// The presenters: show the visible picture of display memory, in a window
// (default, Q93CLCD_VIDEO=window) or nowhere (Q93CLCD_VIDEO=headless), and
// pace the main loop.
#pragma once
#include <cstdint>
#include <span>

bool VgaHeadless();     // Q93CLCD_VIDEO=headless
bool VgaOpen();         // false: no display to open a window on
void VgaClose();
void VgaPresent();      // one present per pass, paced
void VgaPump();         // window events to the key step and the console

// The picture for the window: converts the rows marked in vgaDirty from
// the four planes through the DAC into 640 x 480 pixels 0xAARRGGBB and
// clears their marks. Only the byte columns written since the last
// conversion are converted; the other pixels of out keep what the last
// conversion put there (a palette change or a new mode converts all).
// Returns the number of rows converted; first and last are the lowest and
// highest of them, x0 and x1 the first and last pixel column converted
// (untouched when none).
inline constexpr int VGA_W = 640, VGA_H = 480;
int VgaConvertRows(std::span<uint32_t, VGA_W * VGA_H> out, int& first, int& last, int& x0, int& x1);
int VgaConvertRows(std::span<uint32_t, VGA_W * VGA_H> out, int& first, int& last);

// Where the picture lies in an output of w x h pixels: integer-scaled
// (at least 1) and centred.
struct VgaPlace {
  int x, y, scale;
};
VgaPlace VgaLetterbox(int w, int h);

// What a press at picture pixel (x, y) works: 0..3 holds F1..F4, 4 turns
// the switch left, 5 right; -1 nothing.
inline constexpr int VGA_HIT_LEFT = 4, VGA_HIT_RIGHT = 5;
int VgaHit(int x, int y);
