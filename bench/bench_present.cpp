// The window picture after a pass that changed only the LCD area: the
// canvas copied to the screen, then its rows converted through the DAC.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#include "graphics/graphics.h"
#include "graphics/vga.h"
#include "graphics/vga_present.h"

namespace {

void BM_Present(benchmark::State& state) {
  setenv("Q93CLCD_VIDEO", "headless", 1);
  static std::array<uint32_t, VGA_W * VGA_H> pixels{};
  for (uint8_t c = 0; c < 16; ++c) VgaWritePalette(c, &PALETTE[3u * c]);
  int first = 0, last = 0;
  VgaConvertRows(pixels, first, last);
  uint8_t colour = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClrScr(colour++ & 15);
    Refresh();  // marks screen rows 120..359
    state.ResumeTiming();
    benchmark::DoNotOptimize(VgaConvertRows(pixels, first, last));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 240 * VGA_W);
}
BENCHMARK(BM_Present);

}  // namespace
