// The tour: the simulated controller walks through every screen of the
// display with moving data. The function switch chooses the group of
// screens; F1 and F4 step the tour back and on, F2 and F3 move the cursor
// (or the cycle phase, or the menu choice) on and back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Starts the tour in group 0 (every screen) at time now, in seconds.
void TourStart(double dwell, double now);
// Brings the data up to time now; returns a line to print when the tour
// moved to another screen, else an empty text.
std::string TourUpdate(double now);
// False during the pause in the frames that shows the lost link.
bool TourSending();
// The next frame of the rotation of frame types.
std::vector<uint8_t> TourFrame();
// The display reported the switch at prep (0..4); a line to print if the
// group changed.
std::string TourSwitch(uint8_t prep, double now);
// F1..F4 pressed (fkey 1..4); the line to print.
std::string TourKey(uint8_t fkey, double now);
// Screen id of the current scene.
uint8_t TourScreen();
