// The canvas repaint and copy of one screen pass beside the least any such
// pass can cost: a plain fill of the four planes' shown canvas bytes and a
// plain copy of the shown block.
#include <benchmark/benchmark.h>

#include <cstring>

#include "graphics/graphics.h"
#include "graphics/vga.h"

namespace {

void BM_ClrScrRefresh(benchmark::State& state) {
  uint8_t colour = 0;
  for (auto _ : state) {
    ClrScr(colour);
    Refresh();
    colour = static_cast<uint8_t>((colour + 1) & 15);
    benchmark::ClobberMemory();
  }
}

void BM_CanvasBaseline(benchmark::State& state) {
  uint8_t fill = 0;
  for (auto _ : state) {
    for (auto& p : vgaPlanes)
      for (int r = 0; r < 240; ++r) std::memset(&p[CANVAS + 80 * r], fill, 40);
    for (auto& p : vgaPlanes)
      for (int r = 0; r < 240; ++r) std::memcpy(&p[9602 + 80 * r], &p[CANVAS + 80 * r], 40);
    fill = static_cast<uint8_t>(fill ^ 0xFF);
    benchmark::ClobberMemory();
  }
}

void BM_FillWin(benchmark::State& state) {
  for (auto _ : state) {
    FillWin(3, 0, 316, 239, 7);
    benchmark::ClobberMemory();
  }
}

void BM_Line(benchmark::State& state) {
  for (auto _ : state) {
    Line(0, 0, 319, 239, 7);
    Line(0, 239, 319, 0, 7);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_CanvasBaseline);
BENCHMARK(BM_ClrScrRefresh);
BENCHMARK(BM_FillWin);
BENCHMARK(BM_Line);
