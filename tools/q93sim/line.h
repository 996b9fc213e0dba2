// The serial line of the simulated controller: a serial device given by
// path, or a pseudo-terminal of its own, both at 115200 baud 8E1, raw.
#pragma once
#include <cstdint>
#include <span>
#include <string>

// Opens a serial device; -1 with the reason in err.
int LineOpenDevice(const std::string& path, std::string& err);
// Creates a pseudo-terminal; returns its controlling side and the path of
// the side the display opens; -1 with the reason in err.
int LineOpenPty(std::string& slave, std::string& err);
// True while somebody has the display side open (always true for a device).
bool LineConnected(int fd, bool pty);
// Writes all bytes or, if the line cannot take them now, none worth keeping:
// a frame that does not fit is dropped rather than waited for.
bool LineWrite(int fd, std::span<const uint8_t> bytes);
// Throws away what waits in both directions.
void LineFlush(int fd);
