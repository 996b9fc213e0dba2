// The window picture after a pass that changed only the LCD area: the
// canvas copied to the screen, then its rows converted through the DAC.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "graphics/vga.h"
#include "graphics/vga_mask.h"
#include "graphics/vga_present.h"

namespace {

void BM_Present(benchmark::State& state) {
  setenv("Q93CLCD_VIDEO", "headless", 1);
  static std::array<uint32_t, VGA_W * VGA_H> pixels{};
  for (uint8_t c = 0; c < 16; ++c) VgaWritePalette(c, &PALETTE[3u * c]);
  int first = 0, last = 0, x0 = 0, x1 = 0;
  VgaConvertRows(pixels, first, last);
  uint8_t colour = 0;
  int64_t converted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClrScr(colour++ & 15);
    Refresh();  // screen rows 120..359, bytes 2..41
    state.ResumeTiming();
    const int rows = VgaConvertRows(pixels, first, last, x0, x1);
    benchmark::DoNotOptimize(rows);
    benchmark::ClobberMemory();
    converted += static_cast<int64_t>(rows) * (x1 - x0 + 1);
  }
  state.SetItemsProcessed(converted);  // pixels converted
}
BENCHMARK(BM_Present);

// The whole picture converted (every row and column changed, as after a
// palette change), beside a plain copy of the same number of window bytes.
void BM_PresentWhole(benchmark::State& state) {
  setenv("Q93CLCD_VIDEO", "headless", 1);
  static std::array<uint32_t, VGA_W * VGA_H> pixels{};
  for (uint8_t c = 0; c < 16; ++c) VgaWritePalette(c, &PALETTE[3u * c]);
  for (int k = 0; k < 4; ++k)
    for (uint32_t i = 0; i < 38400; ++i) vgaPlanes[k][i] = static_cast<uint8_t>(i * (k + 3));
  int first = 0, last = 0;
  for (auto _ : state) {
    VgaTouchAll();
    benchmark::DoNotOptimize(VgaConvertRows(pixels, first, last));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof pixels));
}
BENCHMARK(BM_PresentWhole);

void BM_PresentWholeBaseline(benchmark::State& state) {
  static std::array<uint32_t, VGA_W * VGA_H> from{}, to{};
  benchmark::DoNotOptimize(from.data());
  benchmark::DoNotOptimize(to.data());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), sizeof to);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof to));
}
BENCHMARK(BM_PresentWholeBaseline);

}  // namespace
