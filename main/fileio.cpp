#include "main/fileio.h"

#include <array>
#include <cstdio>

#include "graphics/graphics.h"
#include "image/image.h"
#include "main/mainloop.h"

namespace {

constexpr const char* kCfgName = "Q93CLCD.CFG";

// The fixed 54 bytes in front of the colour table of a snapshot: a 4-bit
// picture of 328 x 248 pixels, bottom row first, 40,790 bytes in all.
constexpr std::array<uint8_t, 54> kBmpHeader{
    'B', 'M', 0x56, 0x9F, 0x00, 0x00,  // signature, file size 40790
    0, 0, 0, 0,                        // reserved
    118, 0, 0, 0,                      // offset of the pixel data
    40, 0, 0, 0,                       // size of the information header
    0x48, 0x01, 0, 0,                  // width 328
    0xF8, 0x00, 0, 0,                  // height 248
    1, 0,                              // planes
    4, 0,                              // bits per pixel
    0, 0, 0, 0,                        // no compression
    0xE0, 0x9E, 0x00, 0x00,            // pixel data 40672 bytes
    0xC4, 0x0E, 0, 0,                  // 3780 pixels per metre
    0xC4, 0x0E, 0, 0,                  //
    0, 0, 0, 0,                        // colours used
    0, 0, 0, 0,                        // important colours
};

}  // namespace

void LoadCfg() {
  std::FILE* f = std::fopen(kCfgName, "rb");
  if (f == nullptr) return;
  const int b = std::fgetc(f);
  // The switch has positions 0 to 4 only; a larger stored byte starts it at 0.
  if (b != EOF) Prep = (b <= 4) ? static_cast<uint8_t>(b) : 0;
  std::fclose(f);
}

int SaveCfg() {
  std::FILE* f = std::fopen(kCfgName, "wb");
  if (f == nullptr) return 0;
  std::fputc(Prep, f);
  return std::fclose(f) == 0 ? 0 : -1;
}

void SaveBMP() {
  char name[16];
  std::snprintf(name, sizeof name, "SCR_%02X.BMP", static_cast<unsigned>(DATA3[D3_SCREEN]));
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return;
  std::fwrite(kBmpHeader.data(), 1, kBmpHeader.size(), f);
  for (int i = 0; i < 16; ++i) {
    const uint8_t entry[4] = {static_cast<uint8_t>(PALETTE[3 * i + 2] << 2),
                              static_cast<uint8_t>(PALETTE[3 * i + 1] << 2),
                              static_cast<uint8_t>(PALETTE[3 * i] << 2), 0};
    std::fwrite(entry, 1, 4, f);
  }
  std::array<uint8_t, 164> row{};
  for (int r = 0; r < 248; ++r) {
    const auto y = static_cast<int16_t>(363 - r);
    for (int k = 0; k < 164; ++k) {
      const int hi = GetPixel(static_cast<int16_t>(12 + 2 * k), y);
      const int lo = GetPixel(static_cast<int16_t>(13 + 2 * k), y);
      row[k] = static_cast<uint8_t>((hi << 4) | (lo & 0x0F));
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  std::fclose(f);
}
