/*
 * Turns the byte stream into messages with a single byte of state: a lead byte is kept in first,
 * and the byte after it completes the message whatever its value. The state outlives a call, so a
 * message may be split over two reads, and PanelReset must drop a half one when the line closes.
 */
#include "tools/q93sim/panel.h"

#include <cstdio>

namespace {

uint8_t first = 0;  // 0, or the first byte of a message waiting for its second

// Key numbers on the line: F1 = 0, F4 = 1, F3 = 2, F2 = 3.
constexpr uint8_t KEY_OF_NUMBER[4] = {1, 4, 3, 2};

}  // namespace

void PanelReset() { first = 0; }

PanelMsg PanelFeed(uint8_t b) {
  PanelMsg m;
  if (first == 0) {
    if (b == 0x0F || b == 'l' || b == 'L') {
      first = b;
    } else {
      m.kind = PanelKind::Stray;
      m.bytes[0] = b;
    }
    return m;
  }
  m.bytes[0] = first;
  m.bytes[1] = b;
  if (first == 0x0F) {
    m.kind = PanelKind::Status;
    // Low bits 1 to 5 give positions 0 to 4: 0x83 is switch 2 with F1 held. 0 wraps to 255 and 6
    // to 15 give 5 to 14, which PanelText reports as bad.
    m.prep = static_cast<uint8_t>((b & 0x0F) - 1);  // 255 for a bad position
    m.held[1] = b & 0x80;
    m.held[2] = b & 0x20;
    m.held[3] = b & 0x10;
    m.held[4] = b & 0x40;
  } else {
    m.kind = PanelKind::Key;
    m.down = first == 'l';
    // The range check also guards the table: number 1 gives F4, 4 and above give 0.
    m.fkey = b < 4 ? KEY_OF_NUMBER[b] : 0;
  }
  first = 0;
  return m;
}

std::string PanelText(const PanelMsg& m) {
  char line[96];
  switch (m.kind) {
    case PanelKind::Status: {
      std::string keys;
      for (int k = 1; k <= 4; ++k)
        if (m.held[k]) keys += " F" + std::to_string(k);
      if (m.prep <= 4)
        std::snprintf(line, sizeof line, "< status 0x0F 0x%02X: switch %u, keys held:%s", m.bytes[1], m.prep,
                      keys.empty() ? " none" : keys.c_str());
      else
        std::snprintf(line, sizeof line, "< status 0x0F 0x%02X: bad switch position, keys held:%s", m.bytes[1],
                      keys.empty() ? " none" : keys.c_str());
      return line;
    }
    case PanelKind::Key:
      if (m.fkey != 0)
        std::snprintf(line, sizeof line, "< key '%c' %u: F%u %s", m.bytes[0], m.bytes[1], m.fkey,
                      m.down ? "pressed" : "released");
      else
        std::snprintf(line, sizeof line, "< key '%c' %u: unknown key number", m.bytes[0], m.bytes[1]);
      return line;
    case PanelKind::Stray:
      std::snprintf(line, sizeof line, "< stray byte 0x%02X", m.bytes[0]);
      return line;
    case PanelKind::None:
      break;
  }
  return {};
}
