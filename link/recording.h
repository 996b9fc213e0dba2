// Recordings of the serial stream: what the display received from the
// controller, with its timing, written by the display when Q93CLCD_RECORD
// names a file and played back by q93sim --replay.
//
// Format:
//   the header line "Q93REC 1\n" (9 bytes), then records, each
//     8 bytes  time in microseconds since the recording started,
//              unsigned little-endian, never decreasing from record to record
//     2 bytes  count n of bytes in the record, unsigned little-endian
//     n bytes  the bytes as they came off the line, in order
//   until the end of the file. A record cut short at the end (the program
//   stopped while writing it) is ignored on replay. Records of n = 0 are
//   allowed and carry only a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view REC_HEADER = "Q93REC 1\n";
inline constexpr std::size_t REC_HEAD = 10;  // time + count

// The 10 bytes in front of a record's data.
inline void RecHead(uint8_t out[REC_HEAD], uint64_t us, uint16_t count) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(us >> (8 * i));
  out[8] = static_cast<uint8_t>(count);
  out[9] = static_cast<uint8_t>(count >> 8);
}

struct RecRecord {
  uint64_t us;
  std::span<const uint8_t> bytes;  // points into the file's contents
};

// Splits a recording's contents into records. False, with the reason in err,
// for a missing header or times that go backwards.
inline bool RecParse(std::span<const uint8_t> file, std::vector<RecRecord>& out, std::string& err) {
  out.clear();
  if (file.size() < REC_HEADER.size() ||
      std::string_view(reinterpret_cast<const char*>(file.data()), REC_HEADER.size()) != REC_HEADER) {
    err = "not a Q93 recording (the header line \"Q93REC 1\" is missing)";
    return false;
  }
  std::size_t at = REC_HEADER.size();
  uint64_t last = 0;
  while (file.size() - at >= REC_HEAD) {
    uint64_t us = 0;
    for (int i = 7; i >= 0; --i) us = us << 8 | file[at + i];
    const std::size_t n = file[at + 8] | file[at + 9] << 8;
    if (file.size() - at - REC_HEAD < n) break;  // cut short: ignored
    if (us < last) {
      err = "record " + std::to_string(out.size() + 1) + " goes back in time";
      return false;
    }
    last = us;
    out.push_back({us, file.subspan(at + REC_HEAD, n)});
    at += REC_HEAD + n;
  }
  return true;
}
