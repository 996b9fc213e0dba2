// GRAPHICS: the video mode and palette, the window-store buffers, the copy
// of the LCD canvas to the screen, the cell read and write, and the canvas
// primitives. Display memory is reached only through the adapter
// operations of vga.h and vga_mask.h.
#include "graphics/graphics.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "graphics/panel.h"
#include "graphics/vga.h"
#include "graphics/vga_mask.h"

std::array<uint8_t, 48> OLDPALETTE{};
uint8_t VIDEOMODE = 0;
std::array<uint8_t*, 4> vbuf{};
std::array<uint32_t*, 4> VRAM{};
int16_t DIFF = 0, DELTA = 0, SECLEN = 0;

namespace {

constexpr std::size_t kBlock = 65600;  // one window-store block: 65,536 bytes and room to align
constexpr int32_t kRow = 80;            // bytes per row of display memory
constexpr int32_t kMemEnd = 65536;      // first offset past display memory
constexpr uint16_t kScreenLcd = 9602;   // screen row 120, byte 2: where the canvas is shown
constexpr int kShownRows = 240;
constexpr int kShownBytes = 40;

void* DefaultAlloc(std::size_t n) { return std::malloc(n); }
void DefaultFree(void* p) { std::free(p); }

GraphAlloc graphAlloc = DefaultAlloc;
GraphFree graphFree = DefaultFree;

// Releases the window-store blocks held, in the order they were obtained.
void ReleaseBuffers() {
  for (std::size_t i = 0; i < vbuf.size(); ++i) {
    if (vbuf[i] != nullptr) graphFree(vbuf[i]);
    vbuf[i] = nullptr;
    VRAM[i] = nullptr;
  }
}

// Span masks: entry (n - 1) * 8 + s covers min(n, 8 - s) pixels from pixel
// s of a byte (pixel 0 is bit 7) and gives that count.
struct SpanMask {
  uint8_t mask;
  uint8_t count;
};

constexpr std::array<SpanMask, 64> SPANMASK = [] {
  std::array<SpanMask, 64> t{};
  for (int n = 1; n <= 8; ++n) {
    for (int s = 0; s < 8; ++s) {
      const int c = n < 8 - s ? n : 8 - s;
      const int bits = ((1 << c) - 1) << (8 - s - c);
      t[(n - 1) * 8 + s] = SpanMask{static_cast<uint8_t>(bits), static_cast<uint8_t>(c)};
    }
  }
  return t;
}();

static_assert(SPANMASK[0].mask == 0x80 && SPANMASK[0].count == 1);      // 1 pixel at 0
static_assert(SPANMASK[7 * 8 + 6].mask == 0x03 && SPANMASK[7 * 8 + 6].count == 2);
static_assert(SPANMASK[7 * 8 + 0].mask == 0xFF && SPANMASK[7 * 8 + 0].count == 8);
static_assert(SPANMASK[1 * 8 + 0].mask == 0xC0 && SPANMASK[1 * 8 + 0].count == 2);

inline bool InMemory(int32_t off) { return off >= 0 && off < kMemEnd; }

inline void Fill(int32_t off, uint8_t mask, uint8_t colour) {
  if (mask != 0 && InMemory(off)) VgaMask(static_cast<uint16_t>(off), mask, colour);
}

// The masked byte at off and at every step-th offset after it, count of
// them, those inside display memory only.
void Column(int32_t off, int32_t count, int32_t step, uint8_t mask, uint8_t colour) {
  if (mask == 0 || count <= 0) return;
  if (off < 0) {
    const int32_t skip = (step - 1 - off) / step;  // the bytes before offset 0
    off += skip * step;
    count -= skip;
  }
  if (count <= 0 || off >= kMemEnd) return;
  const int32_t room = (kMemEnd - 1 - off) / step + 1;
  if (count > room) count = room;
  VgaFillColumn(static_cast<uint16_t>(off), static_cast<uint32_t>(count), static_cast<uint32_t>(step), mask, colour);
}

// count whole bytes from off, the part inside display memory only.
void FillWhole(int32_t off, int32_t count, uint8_t colour) {
  int32_t end = off + count;
  if (off < 0) off = 0;
  if (end > kMemEnd) end = kMemEnd;
  if (end > off) VgaFillRun(static_cast<uint16_t>(off), static_cast<uint32_t>(end - off), colour);
}

inline int32_t CanvasRow(int32_t y) { return CANVAS + kRow * y; }

// The row span of x1..x2 (x1 <= x2) in the row starting at offset row, with
// every mask ANDed with pattern (0xFF solid, 0xAA even, 0x55 odd columns).
void Span(int32_t row, int32_t x1, int32_t x2, uint8_t pattern, uint8_t colour) {
  int32_t n = x2 - x1 + 1;
  int32_t off = row + (x1 >> 3);
  const SpanMask& first = SPANMASK[((n < 8 ? n : 8) - 1) * 8 + (x1 & 7)];
  Fill(off, first.mask & pattern, colour);
  n -= first.count;
  ++off;
  if (n <= 0) return;
  const int32_t whole = (n - 1) / 8;
  if (pattern == 0xFF) {
    FillWhole(off, whole, colour);
  } else {
    for (int32_t i = 0; i < whole; ++i) Fill(off + i, pattern, colour);
  }
  off += whole;
  n -= whole * 8;
  Fill(off, SPANMASK[(n - 1) * 8].mask & pattern, colour);
}

inline uint8_t Colour(int16_t c) { return static_cast<uint8_t>(c & 0x0F); }

// The cell of eight pixels of one colour.
constexpr uint32_t SolidCell(uint8_t colour) {
  uint32_t cell = 0;
  for (int k = 0; k < 4; ++k)
    if ((colour >> k) & 1) cell |= 0xFFu << (8 * k);
  return cell;
}

}  // namespace

void SetGraphAllocator(GraphAlloc alloc, GraphFree release) {
  graphAlloc = alloc != nullptr ? alloc : DefaultAlloc;
  graphFree = release != nullptr ? release : DefaultFree;
}

// ---------------------------------------------------------------- mode

int InitGraph() {
  for (std::size_t i = 0; i < vbuf.size(); ++i) {
    vbuf[i] = static_cast<uint8_t*>(graphAlloc(kBlock));
    if (vbuf[i] == nullptr) {
      ReleaseBuffers();
      return 1;
    }
  }
  for (std::size_t i = 0; i < vbuf.size(); ++i) {
    // The cell window starts at the first 16-byte boundary of the block.
    std::memset(vbuf[i], 0, kBlock);
    const auto start = reinterpret_cast<std::uintptr_t>(vbuf[i]);
    const std::uintptr_t pad = (16 - (start & 15)) & 15;
    VRAM[i] = reinterpret_cast<uint32_t*>(vbuf[i] + pad);
  }
  if (InitGraph_(PALETTE.data()) != 0) {
    // No picture to draw on: give the memory back and let the caller stop.
    ReleaseBuffers();
    return 2;
  }
  DrawPanel();
  return 0;
}

void CloseGraph() {
  CloseGraph_();
  ReleaseBuffers();
}

int InitGraph_(const uint8_t* palette) {
  VgaBlank(true);
  VIDEOMODE = VgaQueryMode();
  const bool set = VgaSetMode12();
  VgaBlank(true);
  if (!set || VgaQueryMode() != VGA_MODE12) {
    VgaRestoreMode(VIDEOMODE);
    VgaBlank(true);
    VgaWait400();
    VgaBlank(false);
    return 1;
  }
  for (uint8_t i = 0; i < 16; ++i) VgaReadPalette(i, &OLDPALETTE[3u * i]);
  for (uint8_t i = 0; i < 16; ++i) VgaWritePalette(i, &palette[3u * i]);
  VgaWait400();
  VgaBlank(false);
  return 0;
}

void CloseGraph_() {
  CLRSCR_();
  VgaBlank(true);
  VgaRestoreMode(VIDEOMODE);
  VgaBlank(true);
  for (uint8_t i = 0; i < 16; ++i) VgaWritePalette(i, &OLDPALETTE[3u * i]);
  VgaWait400();
  VgaBlank(false);
}

void CLRSCR_() { VgaFillRun(0, 38400, 0); }

// ---------------------------------------------------------------- cells

uint32_t Read_(uint16_t offset) { return VgaReadCell(offset); }

void Write_(uint16_t offset, uint32_t cell) { VgaWriteCell(offset, cell); }

void Refresh_(uint16_t target, uint16_t source) {
  VgaCopyBlock(target, source, kShownRows, kShownBytes);
}

void Refresh() { Refresh_(kScreenLcd, CANVAS); }

// ---------------------------------------------------------------- primitives

void PutPixel_(int16_t x, int16_t y, int16_t colour) {
  Fill(CanvasRow(y) + (x >> 3), static_cast<uint8_t>(0x80 >> (x & 7)), Colour(colour));
}

int GetPixel_(int16_t x, int16_t y) {
  const int32_t off = kRow * y + (x >> 3);
  if (!InMemory(off)) return 0;
  const uint32_t cell = VgaReadCell(static_cast<uint16_t>(off));
  const int bit = 7 - (x & 7);
  int colour = 0;
  for (int k = 0; k < 4; ++k) colour |= static_cast<int>((cell >> (8 * k + bit)) & 1) << k;
  return colour;
}

void VLine_(int16_t x, int16_t y1, int16_t y2, int16_t colour) {
  if (y2 < y1) std::swap(y1, y2);
  const auto mask = static_cast<uint8_t>(0x80 >> (x & 7));
  Column(CanvasRow(y1) + (x >> 3), int32_t{y2} - y1 + 1, kRow, mask, Colour(colour));
}

void HLine_(int16_t x1, int16_t x2, int16_t y, int16_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  Span(CanvasRow(y), x1, x2, 0xFF, Colour(colour));
}

void DVLine_(int16_t x, int16_t y1, int16_t y2, int16_t phase, int16_t colour) {
  if (y2 < y1) std::swap(y1, y2);
  const auto mask = static_cast<uint8_t>(0x80 >> (x & 7));
  const int32_t odd = phase != 0 ? 0 : 1;  // parity of the rows drawn
  const int32_t first = y1 + ((y1 & 1) == odd ? 0 : 1);
  if (first > y2) return;
  Column(CanvasRow(first) + (x >> 3), (y2 - first) / 2 + 1, 2 * kRow, mask, Colour(colour));
}

void DHLine_(int16_t x1, int16_t x2, int16_t y, int16_t phase, int16_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  Span(CanvasRow(y), x1, x2, phase == 0 ? 0xAA : 0x55, Colour(colour));
}

void Line_(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  const uint8_t c = Colour(colour);
  if (y1 == y2) {
    HLine_(x1, x2, y1, c);
    return;
  }
  if (x1 == x2) {
    VLine_(x1, y1, y2, c);
    return;
  }
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int32_t dx = int32_t{x2} - x1;
  const int32_t ady = y2 > y1 ? int32_t{y2} - y1 : int32_t{y1} - y2;
  const int32_t s = y2 > y1 ? 1 : -1;
  int32_t x = x1;
  int32_t y = y1;
  auto plot = [c](int32_t px, int32_t py) {
    Fill(CanvasRow(py) + (px >> 3), static_cast<uint8_t>(0x80 >> (px & 7)), c);
  };
  if (dx == ady) {
    for (int32_t i = 0; i <= dx; ++i) plot(x + i, y + s * i);
    return;
  }
  const bool xMajor = dx > ady;
  const int32_t major = xMajor ? dx : ady;
  const int32_t minor = xMajor ? ady : dx;
  const int32_t q = major / minor;
  const int32_t r = major % minor;
  SECLEN = static_cast<int16_t>(q);
  DIFF = static_cast<int16_t>(r);
  DELTA = static_cast<int16_t>(minor);
  int32_t e = minor / 2 - r;
  const int32_t end = xMajor ? x2 : y2;
  // Draws len pixels along the major axis; true once the end is drawn.
  auto run = [&](int32_t len) {
    for (int32_t i = 0; i < len; ++i) {
      plot(x, y);
      if ((xMajor ? x : y) == end) return true;
      if (xMajor) {
        ++x;
      } else {
        y += s;
      }
    }
    return false;
  };
  if (run(q / 2 + 1)) return;
  for (;;) {
    if (xMajor) {
      y += s;
    } else {
      ++x;
    }
    int32_t len = q;
    e -= r;
    if (e < 0) {
      e += minor;
      len = q + 1;
    }
    if (run(len)) return;
  }
}

void FillWin_(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const uint8_t c = Colour(colour);
  const int32_t left = x1 >> 3;
  const int32_t right = x2 >> 3;
  const int32_t s1 = x1 & 7;
  const int32_t s2 = x2 & 7;
  const auto leftMask = static_cast<uint8_t>(0xFF >> s1);
  const auto rightMask = static_cast<uint8_t>(0xFF << (7 - s2));
  // Whole bytes after the left edge byte; the right edge byte joins them
  // when the span ends on a byte boundary.
  const int32_t whole = right - left - 1 + (s2 == 7 ? 1 : 0);
  if (right - left >= 2) SECLEN = static_cast<int16_t>(whole);
  // The whole bytes of all rows at once when they lie in display memory
  // and the rows do not run into each other; each row's bytes are its own.
  const int32_t firstWhole = CanvasRow(y1) + left + 1;
  const int32_t rows = int32_t{y2} - y1 + 1;
  const bool block = right - left >= 2 && whole <= kRow && firstWhole >= 0 &&
                     firstWhole + (rows - 1) * kRow + whole <= kMemEnd;
  if (block) {
    VgaFillBlock(static_cast<uint16_t>(firstWhole), static_cast<uint32_t>(rows), static_cast<uint32_t>(whole), c);
  }
  // The edge bytes a column at a time; every write of the window is in the
  // one colour, so their order does not matter.
  const int32_t top = CanvasRow(y1);
  if (left == right) {
    Column(top + left, rows, kRow, leftMask & rightMask, c);
    return;
  }
  Column(top + left, rows, kRow, leftMask, c);
  if (right == left + 1 || s2 != 7) Column(top + right, rows, kRow, rightMask, c);
  if (right - left >= 2 && !block)
    for (int32_t y = y1; y <= y2; ++y) FillWhole(CanvasRow(y) + left + 1, whole, c);
}

void Pixel(int16_t x, uint8_t y, uint8_t colour) { PutPixel_(x, y, colour); }

int GetPixel(int16_t x, int16_t y) { return GetPixel_(x, y); }

void VLine(int16_t x, uint8_t y1, uint8_t y2, uint8_t colour) { VLine_(x, y1, y2, colour); }

void HLine(int16_t x1, int16_t x2, uint8_t y, uint8_t colour) { HLine_(x1, x2, y, colour); }

void DotVLine(int16_t x, uint8_t y1, uint8_t y2, uint8_t colour, uint8_t phase) {
  DVLine_(x, y1, y2, phase, colour);
}

void DotHLine(int16_t x1, int16_t x2, uint8_t y, uint8_t colour, uint8_t phase) {
  DHLine_(x1, x2, y, phase, colour);
}

void Line(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour) { Line_(x1, y1, x2, y2, colour); }

void FillWin(int16_t x1, uint8_t y1, int16_t x2, uint8_t y2, uint8_t colour) {
  FillWin_(x1, y1, x2, y2, colour);
}

void ClrScr(uint8_t colour) {
  const uint32_t cell = SolidCell(colour & 0x0F);
  VgaWriteBlock(CANVAS, kShownRows, kShownBytes, cell);
}
