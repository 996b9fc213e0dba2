// The system's sixteen colours, 6-bit red, green and blue.
#include "graphics/graphics.h"

const std::array<uint8_t, 48> PALETTE{
    0,  0,  0,   //  0 black
    32, 32, 32,  //  1 dark grey
    0,  0,  40,  //  2 dark blue
    0,  29, 63,  //  3 light blue
    0,  40, 0,   //  4 dark green
    0,  63, 0,   //  5 green
    0,  40, 40,  //  6 dark cyan
    0,  63, 63,  //  7 cyan
    40, 0,  0,   //  8 dark red
    63, 0,  0,   //  9 red
    40, 0,  40,  // 10 dark magenta
    63, 0,  63,  // 11 magenta
    40, 40, 0,   // 12 olive
    63, 63, 0,   // 13 yellow
    48, 48, 48,  // 14 light grey
    63, 63, 63,  // 15 white
};
