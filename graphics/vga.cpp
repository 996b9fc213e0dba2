#include "graphics/vga.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "graphics/vga_present.h"

std::array<std::array<uint8_t, VGA_PLANE>, 4> vgaPlanes{};
std::array<std::array<uint8_t, 3>, 256> vgaDac{};
std::array<uint8_t, 480> vgaDirty{};

namespace {

constexpr uint32_t kVisible = 38400;  // offsets of the visible picture
uint8_t mode = 0x03;                  // text mode until the picture is set
bool blanked = false;

inline void Touch(uint16_t off) {
  if (off < kVisible) vgaDirty[off / 80] = 1;
}

// The planes of a colour: plane k takes the pixel bits where bit k is set.
inline void Put(uint16_t off, uint8_t mask, uint8_t colour) {
  for (int k = 0; k < 4; ++k) {
    uint8_t& b = vgaPlanes[k][off];
    b = static_cast<uint8_t>(((colour >> k) & 1) ? (b | mask) : (b & ~mask));
  }
  Touch(off);
}

}  // namespace

uint8_t VgaDacEntry(uint8_t colour) {
  colour &= 0x0F;
  if (colour < 6) return colour;
  if (colour == 6) return 20;
  if (colour == 7) return 7;
  return static_cast<uint8_t>(56 + (colour - 8));
}

void VgaFillMask(uint16_t off, uint8_t mask, uint8_t colour) { Put(off, mask, colour); }

void VgaPaintBits(uint16_t off, uint8_t bits, uint8_t colour) { Put(off, bits, colour); }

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
  Touch(off);
}

void VgaCopyCell(uint16_t target, uint16_t source) {
  for (int k = 0; k < 4; ++k) vgaPlanes[k][target] = vgaPlanes[k][source];
  Touch(target);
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
  vgaDirty.fill(1);
}

void VgaBlank(bool blank) {
  blanked = blank;
  vgaDirty.fill(1);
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
  vgaDirty.fill(1);
  return true;
}

void VgaRestoreMode(uint8_t m) {
  if (m != VGA_MODE12) VgaClose();
  mode = m;
}

void VgaTouchRows(uint16_t y1, uint16_t y2) {
  for (uint32_t y = y1; y <= y2 && y < 480; ++y) vgaDirty[y] = 1;
}
