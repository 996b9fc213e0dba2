// fontsheet: draws every glyph of the four fonts with its code into one
// picture (binary PPM): per font, rows of 16 codes (rows without any glyph
// left out), each glyph on a pale field as wide as its advance and as high
// as its rows, its code above it in the small font; below them samples
// drawn through Text into the canvas, in the colours the screens use.
//
//   fontsheet OUT.ppm [SCALE]
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/kam.h"
#include "graphics/vga.h"

namespace {

// A cell holds the code label in its upper part and the glyph from kLabelH + 2 = 13 rows down,
// which leaves 27 rows for the glyph before the next cell row starts.
constexpr int kCellW = 22, kCellH = 40, kLabelH = 11, kHeaderH = 16, kMargin = 4;
using Rgb = std::array<uint8_t, 3>;
constexpr Rgb kPaper{255, 255, 255}, kField{200, 220, 255}, kInk{0, 0, 0}, kLabel{150, 0, 0},
    kRule{180, 180, 180};

struct Picture {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  // Pixels outside the picture are dropped, so the drawing helpers need no clipping of their own.
  // Pixels are stored row by row.
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
};

// A glyph is a 64-byte record found by its code: width in bytes 0 and 1, height in bytes 2 and 3,
// low byte first.
int Width(const FontTable& f, int c) { return f[c * 64] | f[c * 64 + 1] << 8; }
int Height(const FontTable& f, int c) { return f[c * 64 + 2] | f[c * 64 + 3] << 8; }

// Paints only the set bits, so whatever lies beneath shows through, and returns the x where the
// next glyph starts.
int Glyph(Picture& p, int x, int y, const FontTable& f, int c, Rgb ink) {
  const int w = Width(f, c), h = Height(f, c);
  for (int r = 0; r < h; ++r) {
    // Row bitmaps start at byte 16 of the record, two bytes each with the low byte first; bit 15
    // of the assembled word is the leftmost pixel.
    const int word = f[c * 64 + 16 + 2 * r] | f[c * 64 + 17 + 2 * r] << 8;
    for (int i = 0; i < w; ++i)
      if (word & (0x8000 >> i)) p.Set(x + i, y + r, ink);
  }
  return x + w;
}

// Draws straight into the picture, not through Text and the canvas. The cast keeps codes above 127
// from becoming negative indexes.
void Label(Picture& p, int x, int y, const char* s, Rgb ink) {
  for (; *s; ++s) x = Glyph(p, x, y, SMALL, static_cast<uint8_t>(*s), ink);
}

// A glyph with a height but no width still counts, because main marks such glyphs in the sheet.
bool RowUsed(const FontTable& f, int row) {
  for (int c = row * 16; c < row * 16 + 16; ++c)
    if (Width(f, c) != 0 || Height(f, c) != 0) return true;
  return false;
}

constexpr int kSampleW = 320, kSampleH = 120;

// Samples drawn with Text into the canvas on light grey, as on a screen.
void Samples() {
  // Canvas rows are 80 bytes apart, but the sample area covers only the first 320 / 8 = 40 bytes
  // of each.
  for (int y = 0; y < kSampleH; ++y)
    for (int b = 0; b < kSampleW / 8; ++b) VgaFillMask(static_cast<uint16_t>(CANVAS + 80 * y + b), 0xFF, 14);
  Text(4, 2, "Obrazovka není aktualizována"_k, 1, 0);
  Text(4, 14, "ČĎĚŇŘŠŤŽÁÉÍÓÚÝŮ čďěňřšťžáéíóúýů"_k, 1, 0);
  Text(4, 28, "GO\x03TO RES SET X/Z 100%"_k, 0, 0);
  Text(200, 28, "12"_r, 0, 0);
  const uint8_t units[] = {0xA5, 0xA6, 0};
  Text(213, 28, units, 0, 0);
  const uint8_t hand[] = {0x81, 0x01, 0};
  Text(4, 42, hand, 2, 0);
  Text(30, 42, "DIA Řez ďť"_k, 2, 0);
  const uint8_t dia[] = {0x44, 0x7F, 0x41, 0};
  Text(150, 42, dia, 2, 0);
  Text(200, 47, "X>-12.345"_r, 2, 0);
  const uint8_t plunge[] = {0x30, 0x15, 0x22, 0x23, 0x15, 0x31, 0x32, 0x15, 0x24, 0x25, 0x15,
                            0x36, 0x15, 0x37, 0x38, 0x15, 0x20, 0x21, 0};
  Text(4, 70, plunge, 3, 0);
  Char(250, 77, 16, 3, 0);
  Char(250, 77, 17, 3, 13);
  Char(250, 70, 20, 3, 0);
  // The help icon is built from layers in different colours. The layers share the origin (280,
  // 72), except glyph 27, which sits 14 pixels to the right; the order matters wherever ink
  // overlaps.
  const uint8_t l1[] = {22, 23, 0}, l2[] = {24, 25, 0}, l5[] = {28, 29, 0};
  Text(280, 72, l1, 3, 0);
  Text(280, 72, l2, 3, 11);
  Char(280, 72, 26, 3, 7);
  Char(294, 72, 27, 3, 6);
  Text(280, 72, l5, 3, 13);
  Text(4, 100, "Q93 READY ->~\x7F"_r, 3, 0);
  const uint8_t boxes[] = {0xF0, 0xF1, 0x20, 0xE1, 0};
  Text(120, 100, boxes, 1, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fontsheet OUT.ppm [SCALE]\n");
    return 2;
  }
  const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
  const std::array<std::pair<const char*, const FontTable*>, 4> fonts{
      {{"0 SYSTEM", &SYSTEM}, {"1 SMALL", &SMALL}, {"2 LARGE", &LARGE}, {"3 SYMBOL", &SYMBOL}}};

  Picture p;
  p.w = 2 * kMargin + 16 * kCellW + 30;
  p.h = kMargin;
  // First pass: adds up the height, because the pixel store is allocated once below. It must skip
  // the same rows as the drawing pass, or the glyph rows and the samples would no longer line up.
  for (const auto& [name, f] : fonts) {
    p.h += kHeaderH;
    for (int row = 0; row < 16; ++row)
      if (RowUsed(*f, row)) p.h += kCellH;
  }
  const int sampleY = p.h + kMargin;
  p.h += kSampleH + 2 * kMargin;
  p.px.assign(static_cast<std::size_t>(p.w * p.h), kPaper);

  int y = kMargin;
  for (const auto& [name, f] : fonts) {
    Label(p, kMargin, y + 2, name, kInk);
    y += kHeaderH;
    for (int row = 0; row < 16; ++row) {
      if (!RowUsed(*f, row)) continue;
      for (int x = 0; x < p.w; ++x) p.Set(x, y, kRule);
      char rl[8];
      std::snprintf(rl, sizeof rl, "%X_", row);
      Label(p, kMargin, y + kLabelH + 4, rl, kLabel);
      for (int col = 0; col < 16; ++col) {
        const int c = row * 16 + col;
        const int x = kMargin + 30 + col * kCellW;
        char code[4];
        std::snprintf(code, sizeof code, "%02X", c);
        Label(p, x, y + 1, code, kLabel);
        const int w = Width(*f, c), h = Height(*f, c);
        const int gy = y + kLabelH + 2;
        // The field goes down before the glyph, since the glyph's ink would otherwise be painted
        // over.
        for (int r = 0; r < h; ++r)
          for (int i = 0; i < w; ++i) p.Set(x + i, gy + r, kField);
        if (w == 0 && h != 0)
          for (int r = 0; r < h; ++r) p.Set(x, gy + r, kLabel);  // height-only glyph
        Glyph(p, x, gy, *f, c, kInk);
      }
      y += kCellH;
    }
  }

  // The samples must be in the VGA planes before the loop below reads them back.
  Samples();
  for (int y = 0; y < kSampleH; ++y)
    for (int x = 0; x < kSampleW; ++x) {
      // Eight pixels share a byte, the leftmost in bit 7: x = 13, y = 2 is bit 2 of byte 161 past
      // CANVAS. Plane k supplies bit k of the colour number.
      const uint32_t off = CANVAS + 80 * y + x / 8;
      int colour = 0;
      for (int k = 0; k < 4; ++k) colour |= ((vgaPlanes[k][off] >> (7 - x % 8)) & 1) << k;
      const auto v = [&](int i) {
        const int c = PALETTE[colour * 3 + i];
        // Widens a 6-bit palette level to 8 bits by repeating its top two bits at the bottom, so
        // 63 becomes 255 and 32 becomes 130.
        return static_cast<uint8_t>((c << 2) | (c >> 4));
      };
      p.Set(kMargin + x, sampleY + y, Rgb{v(0), v(1), v(2)});
    }

  // Binary mode keeps pixel bytes equal to 10 from being turned into line ends on Windows.
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", p.w * scale, p.h * scale);
  // Enlarges by repetition: at scale 3, output columns 0..2 all come from picture column 0.
  for (int yy = 0; yy < p.h * scale; ++yy)
    for (int xx = 0; xx < p.w * scale; ++xx)
      std::fwrite(p.px[static_cast<std::size_t>((yy / scale) * p.w + xx / scale)].data(), 1, 3, out);
  return std::fclose(out) == 0 ? 0 : 1;
}
