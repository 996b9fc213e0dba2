/*
 * Frames are put together in one buffer and closed with a checksum.
 */
#include "tools/q93sim/frame.h"

uint8_t FrameSum(uint8_t type, std::span<const uint8_t> payload) {
  uint32_t sum = FRAME_START + type + payload.size();
  for (uint8_t b : payload) sum += b;
  // Type 'Y' (0x59) without payload sums to 0x103, so the byte is 0xFD.
  return static_cast<uint8_t>(0x100 - (sum & 0xFF));
}

std::vector<uint8_t> BuildFrame(uint8_t type, std::span<const uint8_t> payload) {
  std::vector<uint8_t> f;
  f.reserve(payload.size() + 4);
  f.push_back(FRAME_START);
  f.push_back(type);
  f.push_back(static_cast<uint8_t>(payload.size()));
  f.insert(f.end(), payload.begin(), payload.end());
  f.push_back(FrameSum(type, payload));
  return f;
}
