#include "tools/q93sim/line.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// 115200 baud, 8 data bits, even parity, 1 stop bit, raw, no flow control.
bool Setup(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | CSTOPB | PARODD | CRTSCTS);
  t.c_cflag |= CS8 | PARENB | CLOCAL | CREAD;
  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B115200);
  cfsetospeed(&t, B115200);
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

int LineOpenDevice(const std::string& path, std::string& err) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    err = "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  if (!Setup(fd)) {
    err = "cannot set up " + path + " as a serial line: " + std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

int LineOpenPty(std::string& slave, std::string& err) {
  int m = -1, s = -1;
  char name[256] = {};
  if (openpty(&m, &s, name, nullptr, nullptr) != 0) {
    err = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    return -1;
  }
  // The display side keeps these settings while it is closed and reopened;
  // raw above all, so that nothing is echoed or translated.
  const bool ok = Setup(s);
  close(s);
  if (!ok) {
    err = std::string("cannot set up the pseudo-terminal: ") + std::strerror(errno);
    close(m);
    return -1;
  }
  fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
  slave = name;
  return m;
}

bool LineConnected(int fd, bool pty) {
  if (!pty) return true;
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) < 0) return false;
  return (p.revents & POLLHUP) == 0;
}

bool LineWrite(int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  int waits = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && done > 0 && waits < 20) {
      // Part of a frame went out: finish it rather than leave it cut.
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 5);
      ++waits;
      continue;
    }
    return false;
  }
  return true;
}

void LineFlush(int fd) { tcflush(fd, TCIOFLUSH); }
