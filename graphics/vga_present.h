// The presenters: show the visible picture of display memory, in a window
// (default, Q93CLCD_VIDEO=window) or nowhere (Q93CLCD_VIDEO=headless), and
// pace the main loop.
#pragma once

bool VgaHeadless();     // Q93CLCD_VIDEO=headless
bool VgaOpen();         // false: no display to open a window on
void VgaClose();
void VgaPresent();      // one present per pass, paced
void VgaPump();         // window events to the key step and the console
