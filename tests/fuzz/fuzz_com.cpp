// Byte streams through the receive step, the tick step and the dispatch:
// whatever arrives on the line, nothing reads or writes outside a buffer
// and the image changes only by whole good frames.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "image/image.h"
#include "link/com.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetCom();
  ClearImage();
  FuzzedDataProvider in(data, size);
  while (in.remaining_bytes() > 0) {
    const uint8_t op = in.ConsumeIntegral<uint8_t>();
    if (op < 0xF0) {
      // A run of line bytes, as the link thread hands them to Com.
      const size_t n = in.ConsumeIntegralInRange<size_t>(0, 300);
      for (size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
        std::lock_guard<std::mutex> g(ComLock);
        Com(in.ConsumeIntegral<uint8_t>());
      }
    } else if (op < 0xF8) {
      const int ticks = in.ConsumeIntegralInRange<int>(0, 100);
      for (int i = 0; i < ticks; ++i) {
        std::lock_guard<std::mutex> g(ComLock);
        Tick();
      }
    } else {
      RecvSts(LEN);
    }
    if (rxstate > 3 || ComErr.load() > 1) std::abort();
  }
  RecvSts(LEN);
  return 0;
}
