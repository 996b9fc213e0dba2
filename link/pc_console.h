// The console key queue that stands in for DOS functions 0Bh and 07h:
// bytes in the order typed; an extended key is 0 followed by its code.
#pragma once
#include <cstdint>

bool KbHit();         // is a key waiting (never blocks)
uint8_t GetCh();      // one byte of the queue; 0 if the queue is empty
void ConPut(uint8_t b);
void ConPutExt(uint8_t code);  // 0, code
void ConClear();
