// Recording of the serial stream: with Q93CLCD_RECORD naming a file, every
// byte the link thread receives is appended to it with its arrival time, in
// the format of link/recording.h. Each record goes out in one write, so the
// file holds every complete record even if the program dies.
#pragma once
#include <cstddef>
#include <cstdint>

void RecordOpen();   // reads Q93CLCD_RECORD; nothing happens without it
void RecordBytes(const uint8_t* bytes, std::size_t n);
void RecordClose();
