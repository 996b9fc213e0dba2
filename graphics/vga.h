// The Linux stand-in for the VGA adapter: display memory as four colour
// planes of 65,536 bytes addressed by one offset, an emulated DAC of 256
// entries of 6-bit red, green and blue, and the adapter operations the
// graphics engine needs. The presenters (vga_window, vga_headless) show
// offsets 0..38,399 through the DAC.
#pragma once
#include <array>
#include <cstdint>

inline constexpr uint32_t VGA_PLANE = 65536;
inline constexpr uint16_t VGA_SCRATCH = 65535;  // scratch byte of the cell write
inline constexpr uint8_t VGA_MODE12 = 0x12;      // 640 x 480, 16 colours

extern std::array<std::array<uint8_t, VGA_PLANE>, 4> vgaPlanes;
extern std::array<std::array<uint8_t, 3>, 256> vgaDac;

// Colour index 0..15 to its DAC entry (0-5, 20, 7, 56-63).
uint8_t VgaDacEntry(uint8_t colour);

void VgaFillMask(uint16_t off, uint8_t mask, uint8_t colour);   // fill under mask
void VgaPaintBits(uint16_t off, uint8_t bits, uint8_t colour);  // paint glyph bits
uint32_t VgaReadCell(uint16_t off);
void VgaWriteCell(uint16_t off, uint32_t cell);
void VgaCopyCell(uint16_t target, uint16_t source);
// The same operations repeated over count consecutive offsets, the way the
// adapter does a string write: a fill under the full mask 0xFF, a cell
// write, a copy of cells in rising order. Offsets wrap at 65,536.
void VgaFillRun(uint16_t off, uint32_t count, uint8_t colour);
void VgaWriteRun(uint16_t off, uint32_t count, uint32_t cell);
void VgaCopyRun(uint16_t target, uint16_t source, uint32_t count);
// The runs over a block: rows runs of bytes offsets each, the rows 80
// offsets apart, row after row (the same result as VgaWriteRun and
// VgaCopyRun per row).
void VgaFillBlock(uint16_t off, uint32_t rows, uint32_t bytes, uint8_t colour);
void VgaWriteBlock(uint16_t off, uint32_t rows, uint32_t bytes, uint32_t cell);
void VgaCopyBlock(uint16_t target, uint16_t source, uint32_t rows, uint32_t bytes);
void VgaReadPalette(uint8_t colour, uint8_t rgb[3]);
void VgaWritePalette(uint8_t colour, const uint8_t rgb[3]);
void VgaBlank(bool blank);
bool VgaBlanked();
void VgaWait400();
uint8_t VgaQueryMode();
bool VgaSetMode12();  // false: the mode cannot be set (no display)
void VgaRestoreMode(uint8_t mode);

// Marks screen rows y1..y2 as changed since the last present.
void VgaTouchRows(uint16_t y1, uint16_t y2);
// Rows of the visible picture written since the presenter last cleared them.
extern std::array<uint8_t, 480> vgaDirty;
