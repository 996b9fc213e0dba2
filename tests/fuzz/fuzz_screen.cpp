// Whole data images through every screen of the screen table, with the
// debugging overlay on and off: any content draws without a fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "graphics/graphics.h"
#include "image/image.h"
#include "link/com.h"
#include "screens/screen.h"

namespace {
// Every id of the screen table and two that are not in it.
constexpr std::array<uint8_t, 23> kIds{0,  1,  3,  5,  6,  8,  11, 12, 14, 16, 21, 22,
                                       26, 27, 28, 29, 31, 32, 33, 38, 255, 2, 200};

template <std::size_t N>
void Fill(FuzzedDataProvider& in, std::array<uint8_t, N>& block) {
  for (auto& b : block) b = in.ConsumeIntegral<uint8_t>();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("Q93CLCD_VIDEO", "headless", 1);
  if (InitGraph() != 0) std::abort();
  InitScr();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Fill(in, DATA1);
  Fill(in, DATA2);
  Fill(in, DATA3);
  Fill(in, DATA4);
  Fill(in, DATA5);
  Fill(in, DATA6);
  ComErr.store(in.ConsumeIntegral<uint8_t>() & 1);
  bflag.store(in.ConsumeBool() ? 0xFF : 0x00);
  MenuTop = in.ConsumeIntegral<uint8_t>();
  PrmTop = in.ConsumeIntegral<uint8_t>();
  GroupPgmTop = in.ConsumeIntegral<uint8_t>();
  GroupTop = in.ConsumeIntegral<uint8_t>();
  TravPgmTop = in.ConsumeIntegral<uint8_t>();
  PlungePgmTop = in.ConsumeIntegral<uint8_t>();
  const uint8_t own = DATA3[D3_SCREEN];
  for (int overlay = 0; overlay < 2; ++overlay) {
    LCDOn.store(static_cast<uint8_t>(overlay));
    DATA3[D3_SCREEN] = own;
    Screen();
    for (uint8_t id : kIds) {
      DATA3[D3_SCREEN] = id;
      Screen();
    }
  }
  return 0;
}
