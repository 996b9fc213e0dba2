// MSG: the message line. Lost link, alarm, error, warning or prompt, else
// the help text of the selected parameter.
#pragma once
#include <cstdint>
#include <span>

extern const uint8_t* const NoLinkMsg;
extern const std::span<const uint8_t* const> ErrMsg;   // 51 entries
extern const std::span<const uint8_t* const> WarnMsg;  // 21 entries, code - 100
// The help table of a message kind; empty for kinds without help.
std::span<const uint8_t* const> HelpMsg(uint8_t kind);

void Msg(uint8_t kind, uint8_t index);
