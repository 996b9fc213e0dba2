// Display memory, the mode switch, Refresh and the canvas primitives,
// checked pixel by pixel against display memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/vga.h"

namespace {

// The lambda runs during static initialisation, before any test body, so the variable is in the
// environment when the first graphics call is made. The final 1 overwrites a value inherited from
// the shell.
const int kHeadless = [] { return setenv("Q93CLCD_VIDEO", "headless", 1); }();

using Px = std::pair<int, int>;  // canvas (x, y)

// Drawn counts every non-zero pixel as drawn, so a test that uses it has to start from here.
void ClearMemory() {
  for (auto& p : vgaPlanes) p.fill(0);
}

// A pattern that differs in every byte and every plane.
void FillPattern(uint32_t seed) {
  uint32_t v = seed;
  for (auto& p : vgaPlanes)
    for (auto& b : p) {
      // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same pattern on each run. The
      // byte comes from bits 16..23 because the low bits of such a generator repeat after short
      // periods. v carries over from plane to plane, so the planes do not start alike.
      v = v * 1103515245u + 12345u;
      b = static_cast<uint8_t>(v >> 16);
    }
}

// Plane k supplies bit k of the colour: a bit set in planes 0, 2 and 3 reads as 1 + 4 + 8 = 13.
int ColourAt(uint32_t off, int bit) {
  int c = 0;
  for (int k = 0; k < 4; ++k) c |= ((vgaPlanes[k][off] >> bit) & 1) << k;
  return c;
}

// The canvas starts at offset 40000 with 80 bytes a row, bit 7 leftmost. Pixel (10, 2) is bit 5 of
// offset 40000 + 160 + 1 = 40161. Both coordinates must be non-negative.
int CanvasPixel(int x, int y) { return ColourAt(40000u + 80u * y + x / 8u, 7 - x % 8); }

// Every canvas pixel (rows 0..255, x 0..639) not of colour 0, with its
// colour; fails if anything outside the canvas rows was written.
std::set<Px> Drawn(int colour) {
  std::set<Px> s;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = CanvasPixel(x, y);
      if (c == 0) continue;
      // EXPECT, because the ASSERT macros cannot be used in a function that returns a value. A
      // pixel of the wrong colour still enters the set, so its position is compared as well.
      EXPECT_EQ(c, colour) << "at " << x << "," << y;
      s.insert({x, y});
    }
  for (uint32_t off = 0; off < VGA_PLANE; ++off) {
    // The pixel scan above covered these 256 * 80 = 20480 bytes; every other byte of the planes
    // must still be 0.
    if (off >= 40000 && off < 40000 + 256 * 80) continue;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(vgaPlanes[k][off], 0) << "offset " << off;
  }
  return s;
}

// Both ends are included. A step of 2 gives a dotted row: Row(0, 6, 3, 2) holds x 0, 2, 4 and 6.
std::set<Px> Row(int x1, int x2, int y, int step = 1) {
  std::set<Px> s;
  for (int x = x1; x <= x2; x += step) s.insert({x, y});
  return s;
}

// Corners are inclusive and must be given in ascending order; reversed ones yield an empty set.
std::set<Px> Rect(int x1, int y1, int x2, int y2) {
  std::set<Px> s;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) s.insert({x, y});
  return s;
}

// The drawing is a callable so that memory can be cleared just before it runs. Comparing sets
// ignores the order in which pixels are drawn and whether one is drawn twice.
struct Case {
  const char* name;
  std::function<void()> draw;
  std::set<Px> expect;
};

TEST(Primitives, PixelsSet) {
  // Must equal the literal 13 in the cases. Colour 13 leaves plane 1 clear, so a stray write there
  // shows up as another colour.
  const uint8_t c = 13;
  // The dotted lines differ in phase: DotVLine with phase 1 expects even rows, DotHLine with phase
  // 1 odd columns, and phase 2 odd columns too. Sloped lines are pinned to exact pixels, not to
  // the nearest row: for 0,0-9,2 the true height at x 7 is 14/9, about 1.56, yet row 1 is
  // expected.
  const std::vector<Case> cases = {
      {"Pixel", [] { Pixel(3, 4, 13); }, {{3, 4}}},
      {"Pixel x 640 is the next row", [] { Pixel(640, 10, 13); }, {{0, 11}}},
      {"Pixel x -1 is the row before", [] { Pixel(-1, 10, 13); }, {{639, 9}}},
      {"Pixel y 256 is row 0", [] { Pixel(5, static_cast<uint8_t>(256), 13); }, {{5, 0}}},
      {"Pixel hidden row 255", [] { Pixel(330, 255, 13); }, {{330, 255}}},
      {"HLine 5..2", [] { HLine(5, 2, 7, 13); }, Row(2, 5, 7)},
      {"HLine 2..5", [] { HLine(2, 5, 7, 13); }, Row(2, 5, 7)},
      {"HLine 6..17", [] { HLine(6, 17, 7, 13); }, Row(6, 17, 7)},
      {"HLine one byte", [] { HLine(8, 15, 1, 13); }, Row(8, 15, 1)},
      {"HLine long", [] { HLine(3, 300, 2, 13); }, Row(3, 300, 2)},
      {"HLine across rows", [] { HLine(630, 650, 2, 13); },
       [] { auto s = Row(630, 639, 2); s.merge(Row(0, 10, 3)); return s; }()},
      {"VLine one pixel", [] { VLine(9, 4, 4, 13); }, {{9, 4}}},
      {"VLine reversed", [] { VLine(9, 12, 8, 13); }, Rect(9, 8, 9, 12)},
      {"DotVLine phase 1", [] { DotVLine(4, 10, 14, 13, 1); }, {{4, 10}, {4, 12}, {4, 14}}},
      {"DotVLine phase 0", [] { DotVLine(4, 10, 14, 13, 0); }, {{4, 11}, {4, 13}}},
      {"DotVLine phase by row", [] { DotVLine(4, 11, 15, 13, 1); }, {{4, 12}, {4, 14}}},
      {"DotHLine phase 0", [] { DotHLine(0, 7, 3, 13, 0); }, Row(0, 6, 3, 2)},
      {"DotHLine phase 1", [] { DotHLine(0, 7, 3, 13, 1); }, Row(1, 7, 3, 2)},
      {"DotHLine phase by column", [] { DotHLine(3, 20, 3, 13, 0); }, Row(4, 20, 3, 2)},
      {"DotHLine odd from odd", [] { DotHLine(20, 3, 3, 13, 2); }, Row(3, 19, 3, 2)},
      {"FillWin one pixel", [] { FillWin(5, 5, 5, 5, 13); }, {{5, 5}}},
      {"FillWin one byte", [] { FillWin(1, 0, 6, 2, 13); }, Rect(1, 0, 6, 2)},
      {"FillWin two bytes", [] { FillWin(6, 0, 9, 1, 13); }, Rect(6, 0, 9, 1)},
      {"FillWin reversed corners", [] { FillWin(20, 4, 3, 2, 13); }, Rect(3, 2, 20, 4)},
      {"FillWin ends on a byte", [] { FillWin(8, 0, 31, 1, 13); }, Rect(8, 0, 31, 1)},
      {"FillWin wide", [] { FillWin(7, 250, 312, 255, 13); }, Rect(7, 250, 312, 255)},
      {"Line 0,0-4,1", [] { Line(0, 0, 4, 1, 13); }, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {"Line 4,1-0,0", [] { Line(4, 1, 0, 0, 13); }, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {"Line 0,0-5,2", [] { Line(0, 0, 5, 2, 13); },
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {"Line 0,0-9,2", [] { Line(0, 0, 9, 2, 13); },
       [] { auto s = Row(0, 2, 0); s.merge(Row(3, 7, 1)); s.merge(Row(8, 9, 2)); return s; }()},
      {"Line 0,0-1,4", [] { Line(0, 0, 1, 4, 13); }, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
      {"Line rising", [] { Line(0, 4, 4, 3, 13); }, {{0, 4}, {1, 4}, {2, 4}, {3, 3}, {4, 3}}},
      {"Line diagonal", [] { Line(3, 3, 0, 0, 13); }, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"Line anti-diagonal", [] { Line(0, 3, 3, 0, 13); }, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {"Line horizontal", [] { Line(9, 2, 4, 2, 13); }, Row(4, 9, 2)},
      {"Line vertical", [] { Line(6, 9, 6, 5, 13); }, Rect(6, 5, 6, 9)},
  };
  for (const auto& k : cases) {
    // Also labels the failures raised inside Drawn, which knows nothing of the case.
    SCOPED_TRACE(k.name);
    ClearMemory();
    k.draw();
    EXPECT_EQ(Drawn(c), k.expect);
  }
}

// HLine(6, 17) as bytes: pixels 6, 7 of the first byte, a whole byte, then
// pixels 0 and 1 of the third.
TEST(Primitives, SpanBytes) {
  // Colour 15 sets all four planes, so one mask per byte holds for each of them.
  ClearMemory();
  HLine(6, 17, 0, 15);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(vgaPlanes[k][40000], 0x03);
    EXPECT_EQ(vgaPlanes[k][40001], 0xFF);
    EXPECT_EQ(vgaPlanes[k][40002], 0xC0);
  }
}

// A line has one pixel per major coordinate and ends at its end point.
TEST(Primitives, LineCoversMajorAxis) {
  const int ends[][4] = {{0, 0, 319, 1}, {0, 0, 319, 239}, {10, 200, 300, 7}, {5, 0, 17, 239}, {0, 0, 7, 3}};
  for (const auto& e : ends) {
    ClearMemory();
    Line(static_cast<int16_t>(e[0]), static_cast<uint8_t>(e[1]), static_cast<int16_t>(e[2]),
         static_cast<uint8_t>(e[3]), 7);
    const auto s = Drawn(7);
    // For 0,0-319,1 the longer distance is 319, so 320 pixels are expected; a gap or a doubled
    // step changes the count.
    const int major = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
    EXPECT_EQ(static_cast<int>(s.size()), major + 1);
    EXPECT_TRUE(s.count({e[0], e[1]}));
    EXPECT_TRUE(s.count({e[2], e[3]}));
  }
}

// Whatever the coordinates, nothing lands outside the four planes: colour
// 1 leaves planes 1..3 clear and colour 8 planes 0..2, and the sanitizers
// catch a write past the last plane.
TEST(Primitives, ExtremeCoordinatesStayInMemory) {
  const std::vector<std::function<void(uint8_t)>> draws = {
      [](uint8_t c) { Pixel(-32768, 0, c); },
      [](uint8_t c) { Pixel(32767, 255, c); },
      [](uint8_t c) { HLine(-32768, 32767, 255, c); },
      [](uint8_t c) { DotHLine(-32768, 32767, 0, c, 1); },
      [](uint8_t c) { FillWin(-32768, 0, 32767, 255, c); },
      [](uint8_t c) { Line(-32768, 0, 32767, 255, c); },
      [](uint8_t c) { Line(32767, 0, -32768, 255, c); },
      [](uint8_t c) { VLine(32767, 0, 255, c); },
      [](uint8_t c) { PutPixel_(0, 32767, c); },
      [](uint8_t c) { PutPixel_(-8, -500, c); },
      [](uint8_t c) { FillWin_(-32768, -32768, 32767, 32767, c); },
      [](uint8_t c) { HLine_(-32768, 32767, 320, c); },
      [](uint8_t c) { Line_(-32768, -32768, 32767, 32767, c); },
      [](uint8_t c) { DVLine_(-1, -32768, 32767, 0, c); },
  };
  for (size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    // The planes lie one after another in memory, so an overrun of plane 0 lands in plane 1 and an
    // underrun of plane 3 in plane 2, where the check below sees it.
    for (const int plane : {0, 3}) {
      ClearMemory();
      draws[i](static_cast<uint8_t>(1 << plane));
      for (int k = 0; k < 4; ++k) {
        if (k == plane) continue;
        const auto& p = vgaPlanes[k];
        EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](uint8_t b) { return b == 0; })) << "plane " << k;
      }
    }
  }
  ClearMemory();
  // By the canvas formula row 32767 gives 40000 + 80 * 32767 = 2661360, and row -501 gives 40000 -
  // 40080 = -80.
  PutPixel_(0, 32767, 15);  // offset far past the end: not drawn
  PutPixel_(0, -501, 15);   // below offset 0: not drawn
  EXPECT_TRUE(Drawn(15).empty());
}

TEST(Primitives, ClrScrFillsShownCanvasOnly) {
  FillPattern(7);
  const auto before = vgaPlanes;
  ClrScr(5);
  // The last byte of each plane is left out of the comparison, so ClrScr may change it.
  for (uint32_t off = 0; off < VGA_PLANE - 1; ++off) {
    const bool shown = off >= 40000 && off < 40000 + 240 * 80 && (off - 40000) % 80 < 40;
    for (int k = 0; k < 4; ++k) {
      // Colour 5 is binary 0101: planes 0 and 2 become 0xFF, planes 1 and 3 become 0x00.
      const uint8_t want = shown ? ((5 >> k) & 1 ? 0xFF : 0x00) : before[k][off];
      ASSERT_EQ(vgaPlanes[k][off], want) << "offset " << off << " plane " << k;
    }
  }
}

TEST(Cells, WriteThenRead) {
  const uint16_t offs[] = {0, 9602, 38399, 40000, 65534};
  // The order matters: 0 written after 0xFFFFFFFF shows that a write replaces the old bits instead
  // of merging with them. A byte order swapped alike in both calls would pass here; CellColours
  // pins it.
  const uint32_t cells[] = {0x12345678u, 0xFFFFFFFFu, 0u, 0x0000FF00u};
  for (const auto off : offs)
    for (const auto cell : cells) {
      Write_(off, cell);
      EXPECT_EQ(Read_(off), cell) << off;
    }
}

// Plane k is byte k of the cell; bit 7 the leftmost pixel.
TEST(Cells, CellColours) {
  ClearMemory();
  Write_(0, 0x0000F000u);    // four pixels of colour 2, four of colour 0
  // Bytes 1, 2 and 3 are 0xFF, so planes 1..3 are set: 2 + 4 + 8 = 14.
  Write_(1, 0xFFFFFF00u);    // eight of colour 14
  const int want[16] = {2, 2, 2, 2, 0, 0, 0, 0, 14, 14, 14, 14, 14, 14, 14, 14};
  for (int x = 0; x < 16; ++x) EXPECT_EQ(GetPixel(static_cast<int16_t>(x), 0), want[x]) << x;
  EXPECT_EQ(vgaPlanes[1][0], 0xF0);
}

// Refresh copies canvas bytes 0..39 of rows 0..239 to screen x 16..335,
// y 120..359; nothing else of the screen changes and nothing else of the
// canvas is read.
TEST(Refresh, ShowsCanvasWithinItsBounds) {
  FillPattern(1);
  const auto before = vgaPlanes;
  Refresh();
  for (uint32_t off = 0; off < 38400; ++off) {
    const uint32_t y = off / 80, b = off % 80;
    const bool lcd = y >= 120 && y < 360 && b >= 2 && b < 42;
    // Screen offset 9602 is row 120, byte 2, and takes canvas offset 40000; the last one, row 359,
    // byte 41, takes 40000 + 239 * 80 + 39 = 59159.
    const uint32_t src = lcd ? 40000 + (y - 120) * 80 + (b - 2) : off;
    for (int k = 0; k < 4; ++k) ASSERT_EQ(vgaPlanes[k][off], before[k][src]) << "offset " << off;
  }
  for (uint32_t off = 38400; off < VGA_PLANE; ++off)
    for (int k = 0; k < 4; ++k) ASSERT_EQ(vgaPlanes[k][off], before[k][off]);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(GetPixel(static_cast<int16_t>(16 + x), static_cast<int16_t>(120 + y)), CanvasPixel(x, y));
}

TEST(Refresh, HiddenCanvasNeverShows) {
  ClearMemory();
  FillWin(320, 0, 639, 255, 15);
  FillWin(0, 240, 319, 255, 15);
  Pixel(330, 10, 15);
  // Drops whatever marks earlier calls left, so the flags checked below come from Refresh alone.
  vgaDirty.fill(0);
  Refresh();
  for (uint32_t off = 0; off < 38400; ++off)
    for (int k = 0; k < 4; ++k) ASSERT_EQ(vgaPlanes[k][off], 0) << off;
  // The presenter learns of the LCD rows, and only those.
  for (int y = 0; y < 480; ++y) EXPECT_EQ(vgaDirty[y], y >= 120 && y < 360 ? 1 : 0) << y;
}

// ---------------------------------------------------------------- InitGraph

std::vector<void*> allocated, released;
// Requests CountedAlloc will still grant. Refused requests decrement it too, so it goes negative
// and later requests stay refused until a test sets it again.
int allocLeft = 0;

void* CountedAlloc(std::size_t n) {
  if (allocLeft-- <= 0) return nullptr;
  void* p = std::malloc(n);
  allocated.push_back(p);
  return p;
}
// The pointer is recorded before the block is freed, while its value is still valid to copy.
void CountedFree(void* p) {
  released.push_back(p);
  std::free(p);
}

TEST(InitGraph, ThreeBlocksOnlyReleasesThemAndLeavesDisplay) {
  allocated.clear();
  released.clear();
  allocLeft = 3;
  SetGraphAllocator(CountedAlloc, CountedFree);
  FillPattern(3);
  const auto before = vgaPlanes;
  const uint8_t mode = VgaQueryMode();
  EXPECT_EQ(InitGraph(), 1);
  EXPECT_EQ(allocated.size(), 3u);
  EXPECT_EQ(released, allocated);  // all three, in the order obtained
  EXPECT_EQ(VgaQueryMode(), mode);
  // Had mode 12 been active already, the unchanged mode above would prove nothing.
  EXPECT_NE(mode, VGA_MODE12);
  EXPECT_TRUE(vgaPlanes == before);
  for (auto* b : vbuf) EXPECT_EQ(b, nullptr);
  SetGraphAllocator(nullptr, nullptr);
}

TEST(InitGraph, SetsModeAndPaletteAndCloseGraphRestores) {
  allocated.clear();
  released.clear();
  allocLeft = 4;
  SetGraphAllocator(CountedAlloc, CountedFree);
  const uint8_t start = VgaQueryMode();
  const uint8_t oldRgb[3] = {1, 2, 3};
  // Gives colour 6 a recognisable value before InitGraph, to be found in OLDPALETTE from index 3 *
  // 6 = 18 and again in the DAC after CloseGraph.
  VgaWritePalette(6, oldRgb);
  FillPattern(4);
  ASSERT_EQ(InitGraph(), 0);
  EXPECT_EQ(VgaQueryMode(), VGA_MODE12);
  EXPECT_EQ(VIDEOMODE, start);
  EXPECT_FALSE(VgaBlanked());
  for (int i = 0; i < 16; ++i) {
    // A colour number is not its DAC index: colour 6 uses entry 20, which is why the checks after
    // CloseGraph read vgaDac[20].
    const auto& e = vgaDac[VgaDacEntry(static_cast<uint8_t>(i))];
    for (int j = 0; j < 3; ++j) EXPECT_EQ(e[j], PALETTE[3 * i + j]) << "colour " << i;
  }
  EXPECT_EQ(OLDPALETTE[18], 1);
  EXPECT_EQ(OLDPALETTE[20], 3);
  ASSERT_EQ(allocated.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const auto start8 = reinterpret_cast<std::uintptr_t>(vbuf[i]);
    const auto win = reinterpret_cast<std::uintptr_t>(VRAM[i]);
    EXPECT_EQ(vbuf[i], allocated[i]);
    EXPECT_EQ(win % 16, 0u);
    // A 65536-byte window must fit in a block of 65600, which leaves 64 bytes of slack; rounding
    // the start up to a multiple of 16 uses at most 15.
    EXPECT_LE(win + 65536, start8 + 65600);
    EXPECT_GE(win, start8);
  }
  Pixel(0, 0, 9);
  CloseGraph();
  EXPECT_EQ(VgaQueryMode(), start);
  EXPECT_EQ(vgaDac[20][0], 1);
  EXPECT_EQ(vgaDac[20][2], 3);
  for (uint32_t off = 0; off < 38400; ++off)
    for (int k = 0; k < 4; ++k) ASSERT_EQ(vgaPlanes[k][off], 0);
  EXPECT_EQ(released, allocated);
  SetGraphAllocator(nullptr, nullptr);
}

}  // namespace
