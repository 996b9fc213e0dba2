// The controller data image: the display's copy of the six blocks the
// controller sends, and the two panel-side flags.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

// Byte sizes of DATA1..DATA6, handed to RecvSts on every pass.
inline constexpr std::array<uint8_t, 6> LEN{52, 75, 89, 52, 52, 8};

extern std::array<uint8_t, 52> DATA1;  // program / cycle parameters ('U')
extern std::array<uint8_t, 75> DATA2;  // machine parameters P1..P59 ('V')
extern std::array<uint8_t, 89> DATA3;  // machine state ('U'..'X')
extern std::array<uint8_t, 52> DATA4;  // group grinding ('W')
extern std::array<uint8_t, 52> DATA5;  // dressing ('X')
extern std::array<uint8_t, 8> DATA6;   // configuration flags ('Y')

// Debugging overlay on (non-zero) or off; toggled by the status sender.
extern std::atomic<uint8_t> LCDOn;
// 1 = link lost; set by RecvSts from the watchdog, cleared by the receiver.
extern std::atomic<uint8_t> ComErr;

// Position of the imitated function switch, 0..4: set from the settings
// file, turned by the arrow keys in the main loop, read by the panel and the
// status sender.
extern uint8_t Prep;

// Well-known DATA3 bytes.
inline constexpr int D3_MSG = 35;     // message code
inline constexpr int D3_SCREEN = 36;  // screen id
inline constexpr int D3_PGM = 37;     // program number / menu code
inline constexpr int D3_DWELL = 38;   // running dwell time
inline constexpr int D3_PHASE = 39;   // cycle phase
inline constexpr int D3_CURSOR = 40;  // cursor: current list record
inline constexpr int D3_MODE = 48;    // mode flags

// Every block back to zero and both flags cleared (program start).
void ClearImage();
