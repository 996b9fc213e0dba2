#include "link/pc_console.h"

#include <deque>
#include <mutex>

// The key front ends (window events on the main thread, the standard-input
// reader thread) put bytes here; the main loop takes one key per pass.
namespace {
std::mutex conLock;
std::deque<uint8_t> conQueue;
}  // namespace

bool KbHit() {
  std::lock_guard<std::mutex> g(conLock);
  return !conQueue.empty();
}

uint8_t GetCh() {
  std::lock_guard<std::mutex> g(conLock);
  if (conQueue.empty()) return 0;
  const uint8_t b = conQueue.front();
  conQueue.pop_front();
  return b;
}

void ConPut(uint8_t b) {
  std::lock_guard<std::mutex> g(conLock);
  conQueue.push_back(b);
}

void ConPutExt(uint8_t code) {
  std::lock_guard<std::mutex> g(conLock);
  conQueue.push_back(0);
  conQueue.push_back(code);
}

void ConClear() {
  std::lock_guard<std::mutex> g(conLock);
  conQueue.clear();
}
