// COM: the panel status sender. At most one two-byte message per pass: a
// full status when the switch moved or the status timer ran out, else the
// change of one function key (F3 held plus F4 switches the overlay).
#include "image/image.h"
#include "link/com.h"
#include "link/kbd.h"
#include "link/pc_serial.h"
#include "main/mainloop.h"

uint8_t lastPrep = 0xFF;
int16_t lastFn1 = -1, lastFn2 = -1, lastFn3 = -1, lastFn4 = -1;

int SendByte(uint8_t b) { return PcSendByte(b) ? 1 : 0; }

namespace {

// A message whose first byte could not go out is dropped whole.
void SendMsg(uint8_t first, uint8_t second) {
  if (SendByte(first) != 0) SendByte(second);
}

void SendKey(int16_t held, uint8_t key) { SendMsg(held != 0 ? 'l' : 'L', key); }

}  // namespace

void SendSts() {
  const uint8_t prep = Prep;
  const int16_t f1 = Fn1.load(std::memory_order_relaxed);
  const int16_t f2 = Fn2.load(std::memory_order_relaxed);
  const int16_t f3 = Fn3.load(std::memory_order_relaxed);
  const int16_t f4 = Fn4.load(std::memory_order_relaxed);

  if (prep != lastPrep || tmr.load(std::memory_order_relaxed) == 0) {
    tmr.store(55, std::memory_order_relaxed);
    lastPrep = prep;
    uint8_t sts = static_cast<uint8_t>((prep + 1) & 0x0F);
    if (f3 != 0) sts |= 0x10;
    if (f2 != 0) sts |= 0x20;
    if (f4 != 0) sts |= 0x40;
    if (f1 != 0) sts |= 0x80;
    SendMsg(0x0F, sts);
    return;
  }
  if (f1 != lastFn1) {
    lastFn1 = f1;
    SendKey(f1, 0);
  } else if (f2 != lastFn2) {
    lastFn2 = f2;
    SendKey(f2, 3);
  } else if (f3 != lastFn3) {
    lastFn3 = f3;
    SendKey(f3, 2);
  } else if (f4 != lastFn4) {
    lastFn4 = f4;
    if (f3 != 0) {
      if (f4 != 0) LCDOn.store(LCDOn.load(std::memory_order_relaxed) == 0 ? 1 : 0, std::memory_order_relaxed);
    } else {
      SendKey(f4, 1);
    }
  }
}
