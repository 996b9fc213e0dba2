// MAIN: start-up, the main loop and shut-down.
#pragma once
#include <cstdint>

#include "image/image.h"  // Prep

int Q93Main(int argc, char** argv);
