// The serial line and the timer tick on Linux. One link thread owns the
// device: it waits with ppoll until a byte arrives or the next tick is due,
// runs Com for every byte in order and Tick on absolute deadlines of
// 1/18.2065 s, each under ComLock. A device that is missing or goes away
// never stops the program: the ticks go on (the watchdog shows the lost
// link) and the thread opens the path again about once a second.
#include "link/pc_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "link/com.h"
#include "link/pc_record.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kTickNs = 1e9 / 18.2065;  // one timer tick
constexpr int64_t kMaxBehind = 18;         // ticks caught up one by one
constexpr auto kRetry = 1s;                // between attempts to open
constexpr auto kSendWait = 100ms;          // for the transmitter, per byte

std::thread linkThread;
std::atomic<bool> linkStop{false};
std::array<int, 2> wakePipe{-1, -1};  // PcClosePort wakes the thread through it
std::string portPath;

// The device. Only the link thread opens and closes it, holding portLock;
// the sender in the main loop writes to it holding portLock.
std::mutex portLock;
int portFd = -1;

std::atomic<PcSendHook> sendHook{nullptr};

int lastReason = 0;     // errno of the last failure reported, 0 none
bool reported = false;  // a failure or a loss was reported since the last open

timespec ToTimespec(Clock::duration d) {
  if (d < Clock::duration::zero()) d = Clock::duration::zero();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

void ReportOpenFailure(int err) {
  if (err == lastReason) return;
  lastReason = err;
  reported = true;
  if (err == EACCES) {
    std::fprintf(stderr, "q93clcd: cannot open %s: %s (the user must be in the dialout group)\n",
                 portPath.c_str(), Reason(err).c_str());
  } else {
    std::fprintf(stderr, "q93clcd: cannot open %s: %s\n", portPath.c_str(), Reason(err).c_str());
  }
}

// 115200 baud, 8 data bits, even parity, 1 stop bit, raw, no flow control.
bool SetLine(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | PARENB | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  // With VMIN 1 an empty non-blocking read says EAGAIN, and 0 means the
  // line hung up.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B115200);
  cfsetospeed(&t, B115200);
  if (tcsetattr(fd, TCSANOW, &t) == 0) return true;
  if (errno != EINVAL) return false;
  // A pseudo-terminal has no parity and keeps PARENB off; the C library
  // calls that a failure. Raw 8-bit is all such a line needs.
  const int err = errno;
  termios now{};
  if (tcgetattr(fd, &now) == 0 && (now.c_lflag & (ICANON | ECHO | ISIG)) == 0 &&
      (now.c_cflag & CSIZE) == CS8 && (now.c_iflag & (IXON | IXOFF | ICRNL)) == 0 && (now.c_oflag & OPOST) == 0)
    return true;
  errno = err;
  return false;
}

void TryOpen() {
  const int fd = ::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    ReportOpenFailure(errno);
    return;
  }
  if (!SetLine(fd)) {
    const int err = errno;
    ::close(fd);
    ReportOpenFailure(err);
    return;
  }
  // Handshake lines are not driven (fails harmlessly on a pseudo-terminal).
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &lines);
  if (reported) std::fprintf(stderr, "q93clcd: %s open\n", portPath.c_str());
  lastReason = 0;
  reported = false;
  std::lock_guard<std::mutex> g(portLock);
  portFd = fd;
}

void Lose(int err) {
  std::fprintf(stderr, "q93clcd: lost %s: %s\n", portPath.c_str(),
               err != 0 ? Reason(err).c_str() : "end of file");
  reported = true;
  lastReason = 0;
  std::lock_guard<std::mutex> g(portLock);
  tcflush(portFd, TCIOFLUSH);  // nothing left to drain: close never waits
  ::close(portFd);
  portFd = -1;
}

// Every byte waiting on the device to Com; false when the device is gone.
bool Receive(short revents) {
  std::array<uint8_t, 256> buf{};
  for (;;) {
    const ssize_t n = ::read(portFd, buf.data(), buf.size());
    if (n > 0) {
      RecordBytes(buf.data(), static_cast<std::size_t>(n));
      for (ssize_t i = 0; i < n; ++i) {
        std::lock_guard<std::mutex> g(ComLock);
        Com(buf[static_cast<std::size_t>(i)]);
      }
      continue;
    }
    if (n == 0) {
      Lose(0);
      return false;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if ((revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        Lose(EIO);
        return false;
      }
      return true;
    }
    Lose(errno);
    return false;
  }
}

void LinkThread() {
  Clock::time_point base = Clock::now();
  int64_t k = 1;  // the next tick is due at base + k ticks
  auto due = [&] {
    return base + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double, std::nano>(static_cast<double>(k) * kTickNs));
  };
  Clock::time_point nextOpen = Clock::now() + kRetry;  // PcOpenPort made the first attempt

  while (!linkStop.load()) {
    Clock::time_point now = Clock::now();
    if (portFd < 0 && now >= nextOpen) {
      TryOpen();
      nextOpen = now + kRetry;
    }
    Clock::time_point until = due();
    if (portFd < 0 && nextOpen < until) until = nextOpen;

    std::array<pollfd, 2> fds{pollfd{wakePipe[0], POLLIN, 0}, pollfd{portFd, POLLIN, 0}};
    const timespec ts = ToTimespec(until - Clock::now());
    const int r = ppoll(fds.data(), portFd >= 0 ? 2 : 1, &ts, nullptr);
    if (linkStop.load()) break;
    if (r > 0 && portFd >= 0 && fds[1].revents != 0) {
      if (!Receive(fds[1].revents)) nextOpen = Clock::now() + kRetry;
    }

    now = Clock::now();
    if (now >= due() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::nano>(kMaxBehind * kTickNs))) {
      // Far behind (the process was stopped): one tick now, then the
      // deadlines run on from here instead of a burst of missed ticks.
      base = now;
      k = 0;
    }
    while (Clock::now() >= due()) {
      {
        std::lock_guard<std::mutex> g(ComLock);
        Tick();
      }
      ++k;
    }
  }
}

}  // namespace

void PcOpenPort(int port) {
  if (linkThread.joinable()) return;
  const char* name = port == 1 ? "Q93CLCD_COM1" : "Q93CLCD_COM2";
  const char* path = std::getenv(name);
  portPath = (path != nullptr && *path != '\0') ? path : (port == 1 ? "/dev/ttyS0" : "/dev/ttyS1");
  lastReason = 0;
  reported = false;
  if (pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) wakePipe = {-1, -1};
  linkStop.store(false);
  RecordOpen();
  // The first attempt before the thread starts: the first full status of
  // the first pass finds the line open.
  TryOpen();
  linkThread = std::thread(LinkThread);
}

void PcClosePort() {
  if (!linkThread.joinable()) return;
  linkStop.store(true);
  if (wakePipe[1] >= 0) {
    const uint8_t b = 0;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &b, 1);
  }
  linkThread.join();
  RecordClose();
  {
    std::lock_guard<std::mutex> g(portLock);
    if (portFd >= 0) {
      tcflush(portFd, TCIOFLUSH);
      ::close(portFd);
      portFd = -1;
    }
  }
  for (int& fd : wakePipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

bool PcSendByte(uint8_t b) {
  if (const PcSendHook hook = sendHook.load(); hook != nullptr) return hook(b);
  std::lock_guard<std::mutex> g(portLock);
  if (portFd < 0) return false;
  const Clock::time_point limit = Clock::now() + kSendWait;
  for (;;) {
    const ssize_t n = ::write(portFd, &b, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const Clock::time_point now = Clock::now();
    if (now >= limit) return false;
    pollfd p{portFd, POLLOUT, 0};
    const timespec ts = ToTimespec(limit - now);
    if (ppoll(&p, 1, &ts, nullptr) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
  }
}

void PcSetSendHook(PcSendHook hook) { sendHook.store(hook); }
