/*
 * Defines the storage that RecvSts fills from received frames, and its reset to zero.
 */
#include "image/image.h"

std::array<uint8_t, 52> DATA1{};
std::array<uint8_t, 75> DATA2{};
std::array<uint8_t, 89> DATA3{};
std::array<uint8_t, 52> DATA4{};
std::array<uint8_t, 52> DATA5{};
std::array<uint8_t, 8> DATA6{};
std::atomic<uint8_t> LCDOn{0};
std::atomic<uint8_t> ComErr{0};
uint8_t Prep = 0;

// Prep is left alone, so the switch position survives a clear.
void ClearImage() {
  DATA1.fill(0);
  DATA2.fill(0);
  DATA3.fill(0);
  DATA4.fill(0);
  DATA5.fill(0);
  DATA6.fill(0);
  LCDOn.store(0, std::memory_order_relaxed);
  ComErr.store(0, std::memory_order_relaxed);
}
