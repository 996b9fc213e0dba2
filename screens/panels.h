// The machine panels shared by most screens: positions, stroke bar and
// dwell timers, and the dwell-timer key.
#pragma once
#include <cstdint>

void PosPanel(uint8_t flags);
void StrokePanel(uint8_t flags);
void TimerKey();
