// Frames of the controller's side of the line: 0xAA, a type letter 'U'..'Y',
// the payload length, the payload and a checksum that makes the sum of all
// bytes 0 modulo 256.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

inline constexpr uint8_t FRAME_START = 0xAA;

// The checksum byte of a frame of this type and payload.
uint8_t FrameSum(uint8_t type, std::span<const uint8_t> payload);
// The whole frame, start byte to checksum. The payload is at most 255 bytes.
std::vector<uint8_t> BuildFrame(uint8_t type, std::span<const uint8_t> payload);
