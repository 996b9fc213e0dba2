// One screen pass (draw and Refresh) for every screen id of the table, with
// representative data.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#include "graphics/graphics.h"
#include "image/image.h"
#include "link/com.h"
#include "screens/screen.h"

namespace {

void Put24(uint8_t* p, int32_t v) {
  p[0] = static_cast<uint8_t>(v >> 16);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v);
}

// A machine in the middle of its work: positions, a stroke with both
// reversal points, dwell timers, a cursor inside the lists, the old text.
void Representative(uint8_t id) {
  ClearImage();
  for (size_t i = 0; i < DATA1.size(); ++i) DATA1[i] = static_cast<uint8_t>(i * 3 + 1);
  for (size_t i = 0; i < DATA2.size(); ++i) DATA2[i] = static_cast<uint8_t>(i + 2);
  for (size_t i = 0; i < DATA4.size(); ++i) DATA4[i] = static_cast<uint8_t>(i % 10);
  for (size_t i = 0; i < DATA5.size(); ++i) DATA5[i] = static_cast<uint8_t>(i + 5);
  Put24(&DATA3[0], 50000);
  Put24(&DATA3[3], 7500);
  Put24(&DATA3[6], 100000);
  Put24(&DATA3[9], 0);
  Put24(&DATA3[13], 80000);
  Put24(&DATA3[16], 20000);
  Put24(&DATA3[28], 10000);
  Put24(&DATA3[42], 123456);
  Put24(&DATA3[45], -45678);
  DATA3[34] = 100;
  DATA3[D3_SCREEN] = id;
  DATA3[D3_PGM] = 3;
  DATA3[D3_DWELL] = 4;
  DATA3[D3_PHASE] = 2;
  DATA3[D3_CURSOR] = 3;
  DATA3[D3_MODE] = 0x11;
  DATA3[51] = 0xB0;
  DATA3[52] = 5;
  DATA3[53] = 7;
  for (int i = 0; i < 32; ++i) DATA3[57 + i] = static_cast<uint8_t>('A' + i % 26);
  DATA6[4] = 1;
  bflag.store(0xFF);
}

constexpr std::array<int, 22> kIds{0,  1,  3,  5,  6,  8,  11, 12, 14, 16, 21,
                                   22, 26, 27, 28, 29, 31, 32, 33, 38, 255, 2};

void BM_ScreenPass(benchmark::State& state) {
  static const bool ready = [] {
    setenv("Q93CLCD_VIDEO", "headless", 1);
    InitGraph();
    InitScr();
    return true;
  }();
  (void)ready;
  Representative(static_cast<uint8_t>(state.range(0)));
  for (auto _ : state) {
    Screen();
    benchmark::ClobberMemory();
  }
}

void ScreenIds(benchmark::internal::Benchmark* b) {
  for (int id : kIds) b->Arg(id);
}

}  // namespace

BENCHMARK(BM_ScreenPass)->Apply(ScreenIds);
