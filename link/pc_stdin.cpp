// The headless key front end: a reader thread on standard input, one
// command a line. F1..F4 go to the key step as make and break codes; the
// other keys go to the console queue as the console would give them.
#include "link/pc_stdin.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "link/kbd.h"
#include "link/pc_console.h"

namespace {

constexpr std::size_t kMaxLine = 4096;

std::thread stdinThread;
std::atomic<bool> stdinStop{false};
std::array<int, 2> stopPipe{-1, -1};

// Waits up to ms milliseconds (or for ever, ms < 0) for standard input or
// the stop request; true when standard input has something (or ended).
bool WaitInput(int ms) {
  std::array<pollfd, 2> fds{pollfd{stopPipe[0], POLLIN, 0}, pollfd{STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    const int r = poll(fds.data(), 2, ms);
    if (r < 0) continue;  // interrupted by a signal
    if (stdinStop.load() || fds[0].revents != 0) return false;
    return fds[1].revents != 0;
  }
}

// Waits ms milliseconds unless a stop request comes first.
bool Sleep(long ms) {
  pollfd p{stopPipe[0], POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    const int r = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000000)));
    if (stdinStop.load() || (r > 0 && p.revents != 0)) return false;
  }
}

int FKey(std::string_view name) {
  if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '4') return name[1] - '1';
  return -1;
}

void Complain(std::string_view line) {
  std::string shown;
  for (char c : line.substr(0, 60)) {
    const auto u = static_cast<unsigned char>(c);
    shown += (u >= 0x20 && u < 0x7F) ? c : '?';
  }
  std::fprintf(stderr, "q93clcd: unknown key command \"%s\" ignored\n", shown.c_str());
}

// One command line; false to stop reading (stop request during a sleep).
bool Command(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return true;
  for (char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t') {
      Complain(line);
      return true;
    }
  }
  const std::size_t sp = line.find(' ');
  const std::string_view verb = line.substr(0, sp);
  const std::string_view arg = sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1);

  if (verb == "press" && FKey(arg) >= 0) {
    KeyEvent(static_cast<uint8_t>(0x3B + FKey(arg)));
  } else if (verb == "release" && FKey(arg) >= 0) {
    KeyEvent(static_cast<uint8_t>(0xBB + FKey(arg)));
  } else if (verb == "key" && arg == "Left") {
    ConPutExt(75);
  } else if (verb == "key" && arg == "Right") {
    ConPutExt(77);
  } else if (verb == "key" && arg == "F5") {
    ConPutExt(63);
  } else if (verb == "key" && arg == "Esc") {
    ConPut(27);
  } else if (verb == "type" && sp != std::string_view::npos) {
    for (char c : arg) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x80) ConPut(u);
    }
  } else if (verb == "sleep" && !arg.empty() && arg.size() <= 9 &&
             arg.find_first_not_of("0123456789") == std::string_view::npos) {
    return Sleep(std::stol(std::string(arg)));
  } else {
    Complain(line);
  }
  return true;
}

void StdinThread() {
  std::string line;
  bool overlong = false;
  std::array<char, 512> buf{};
  while (WaitInput(-1)) {
    const ssize_t n = ::read(STDIN_FILENO, buf.data(), buf.size());
    if (n == 0) {
      // End of input: a last line without its line end still counts; then
      // no more keys, the program runs on.
      if (!overlong) Command(line);
      return;
    }
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return;
    }
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buf[static_cast<std::size_t>(i)];
      if (c != '\n') {
        if (line.size() < kMaxLine) {
          line += c;
        } else if (!overlong) {
          overlong = true;
          std::fprintf(stderr, "q93clcd: key command line too long, ignored\n");
        }
        continue;
      }
      if (!overlong && !Command(line)) return;
      line.clear();
      overlong = false;
    }
  }
}

}  // namespace

void StdinKeysStart() {
  if (stdinThread.joinable()) return;
  if (pipe2(stopPipe.data(), O_CLOEXEC) != 0) return;
  stdinStop.store(false);
  stdinThread = std::thread(StdinThread);
}

void StdinKeysStop() {
  if (!stdinThread.joinable()) return;
  stdinStop.store(true);
  const char b = 0;
  [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &b, 1);
  stdinThread.join();
  for (int& fd : stopPipe) {
    ::close(fd);
    fd = -1;
  }
}
