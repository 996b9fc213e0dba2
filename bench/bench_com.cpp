// The receive step per byte over a stream of good frames.
#include <benchmark/benchmark.h>

#include <mutex>
#include <vector>

#include "link/com.h"

namespace {

std::vector<uint8_t> GoodFrames() {
  std::vector<uint8_t> out;
  const uint8_t types[] = {'U', 'V', 'W', 'X', 'Y'};
  const uint8_t lens[] = {141, 164, 141, 141, 8};
  for (int k = 0; k < 5; ++k) {
    uint8_t sum = 0;
    auto put = [&](uint8_t b) {
      out.push_back(b);
      sum = static_cast<uint8_t>(sum + b);
    };
    put(0xAA);
    put(types[k]);
    put(lens[k]);
    for (int i = 0; i < lens[k]; ++i) put(static_cast<uint8_t>(i * 5 + k));
    out.push_back(static_cast<uint8_t>(0x100 - sum));
  }
  return out;
}

void BM_ComByte(benchmark::State& state) {
  const std::vector<uint8_t> stream = GoodFrames();
  ResetCom();
  for (auto _ : state) {
    // The link thread takes the lock once per read it hands over.
    std::lock_guard<std::mutex> g(ComLock);
    for (uint8_t b : stream) Com(b);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
  state.counters["ns_per_byte"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(stream.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ComByte);
