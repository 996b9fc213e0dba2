// KBD: the function-key capture. F1..F4 are held keys: the key step keeps
// Fn1..Fn4 equal to their state and keeps them out of the console.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<int16_t> Fn1, Fn2, Fn3, Fn4;

void InitKbd();
void CloseKbd();
void Kbd(uint8_t scancode);  // the key step, for every make and break code

// Entry of the key front ends (window or standard input): one scan code of
// set 1. While the hook is installed it passes Kbd first; F1..F4 never
// reach the console then.
void KeyEvent(uint8_t scancode);
