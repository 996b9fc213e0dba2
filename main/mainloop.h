// MAIN: start-up, the main loop and shut-down.
#pragma once
#include <cstdint>

extern uint8_t Prep;  // position of the function switch, 0..4

int Q93Main(int argc, char** argv);
