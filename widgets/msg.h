// MSG: the message line. Lost link, alarm, error, warning or prompt, else
// the help text of the selected parameter.
#pragma once
#include <array>
#include <cstdint>
#include <span>

extern const uint8_t* const NoLinkMsg;
extern const std::span<const uint8_t* const> ErrMsg;   // 51 entries
extern const std::span<const uint8_t* const> WarnMsg;  // 21 entries, code - 100
// The help table of a message kind; empty for kinds without help.
std::span<const uint8_t* const> HelpMsg(uint8_t kind);

// Scratch for the first line of the text being drawn; no state between calls.
extern std::array<uint8_t, 256> MsgBuf;

// kind: the screen's message kind; index: the help index of the selected
// parameter, 255 for none.
void Msg(uint8_t kind, uint8_t index);
// A centred one- or two-line text in the field (byte 13 splits the lines).
void MsgText(const uint8_t* text, uint8_t colour);
// The help icon and a left-aligned one- or two-line help text.
void HelpText(const uint8_t* text);
