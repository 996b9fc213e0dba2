// The Linux stand-in for the UART and the timer tick: the link thread owns
// the serial device, runs Com for each byte and Tick on absolute deadlines
// of 1/18.2065 s, both under ComLock.
#pragma once
#include <cstdint>

// Opens port 1 (Q93CLCD_COM1, default /dev/ttyS0) or port 2 (Q93CLCD_COM2,
// default /dev/ttyS1) and starts the link thread. A device that cannot be
// opened is tried again about once a second.
void PcOpenPort(int port);
void PcClosePort();
// Waits at most about 100 ms for the transmitter; false if the byte was dropped.
bool PcSendByte(uint8_t b);

// Tests: every byte PcSendByte is given goes to the hook instead of the
// device (nullptr: back to the device).
using PcSendHook = bool (*)(uint8_t);
void PcSetSendHook(PcSendHook hook);
