// KBD: the function-key capture. Every scan code from the key front ends
// goes to the installed key handler: the console's own translation at
// start, Kbd between InitKbd and CloseKbd.
#include "link/kbd.h"

#include "link/pc_console.h"

std::atomic<int16_t> Fn1{0}, Fn2{0}, Fn3{0}, Fn4{0};

namespace {

using KeyHandler = void (*)(uint8_t);

// What the keyboard does without the hook: make codes of the keys the
// console knows become their console bytes; break codes add nothing.
void ConsoleKey(uint8_t scancode) {
  switch (scancode) {
    case 0x01: ConPut(27); break;        // Esc
    case 0x3B: ConPutExt(59); break;     // F1
    case 0x3C: ConPutExt(60); break;     // F2
    case 0x3D: ConPutExt(61); break;     // F3
    case 0x3E: ConPutExt(62); break;     // F4
    case 0x3F: ConPutExt(63); break;     // F5
    case 0x4B: ConPutExt(75); break;     // Left
    case 0x4D: ConPutExt(77); break;     // Right
    default: break;
  }
}

std::atomic<KeyHandler> keyvec{ConsoleKey};  // the installed key handler
std::atomic<KeyHandler> oldkbd{ConsoleKey};  // the one before InitKbd

}  // namespace

void Kbd(uint8_t scancode) {
  std::atomic<int16_t>* flag = nullptr;
  switch (scancode & 0x7F) {
    case 0x3B: flag = &Fn1; break;
    case 0x3C: flag = &Fn2; break;
    case 0x3D: flag = &Fn3; break;
    case 0x3E: flag = &Fn4; break;
    default: break;
  }
  if (flag == nullptr) {
    oldkbd.load()(scancode);
    return;
  }
  flag->store((scancode & 0x80) != 0 ? 0 : 1, std::memory_order_relaxed);
  // The four keys are held keys of the panel: whatever the console would
  // have made of them is taken back, so nothing of them is queued.
}

void InitKbd() {
  oldkbd.store(keyvec.load());
  keyvec.store(Kbd);
}

void CloseKbd() { keyvec.store(oldkbd.load()); }

void KeyEvent(uint8_t scancode) { keyvec.load()(scancode); }
