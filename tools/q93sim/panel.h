// What the display sends: full status (0x0F, status byte) and key changes
// ('l' pressed / 'L' released, key number). PanelFeed takes the bytes one
// by one and reports each message once it is complete.
#pragma once
#include <cstdint>
#include <string>

enum class PanelKind : uint8_t { None, Status, Key, Stray };

struct PanelMsg {
  PanelKind kind = PanelKind::None;
  uint8_t prep = 0;          // Status: switch position 0..4
  bool held[5] = {};         // Status: F1..F4 held (index 1..4)
  uint8_t fkey = 0;          // Key: 1..4 for F1..F4, 0 for an unknown key number
  bool down = false;         // Key: pressed
  uint8_t bytes[2] = {};     // the message's bytes (Stray: bytes[0])
};

PanelMsg PanelFeed(uint8_t b);
void PanelReset();
// The message in readable form, one line without the newline.
std::string PanelText(const PanelMsg& m);
