// The link thread on real pseudo-terminal pairs: frames written to the
// master reach the image, status bytes come out of the master on time, and
// a device that goes away and comes back resumes the link by itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "image/image.h"
#include "link/com.h"
#include "link/kbd.h"
#include "main/mainloop.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Pty {
  int master = -1, slave = -1;
  std::string path;
  void Close() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    master = slave = -1;
  }
};

Pty OpenPty() {
  Pty p;
  char name[256] = {};
  if (openpty(&p.master, &p.slave, name, nullptr, nullptr) != 0) return p;
  termios t{};
  tcgetattr(p.slave, &t);
  cfmakeraw(&t);
  tcsetattr(p.slave, TCSANOW, &t);
  fcntl(p.master, F_SETFL, O_NONBLOCK);
  p.path = name;
  return p;
}

Bytes Frame(uint8_t type, const Bytes& payload) {
  Bytes f;
  uint8_t sum = 0;
  auto put = [&](uint8_t b) {
    f.push_back(b);
    sum = static_cast<uint8_t>(sum + b);
  };
  put(0xAA);
  put(type);
  put(static_cast<uint8_t>(payload.size()));
  for (uint8_t b : payload) put(b);
  f.push_back(static_cast<uint8_t>(0x100 - sum));
  return f;
}

// A 'U' frame naming a screen.
Bytes ScreenFrame(uint8_t id) {
  Bytes p(141, 0);
  p[52 + D3_SCREEN] = id;
  return Frame('U', p);
}

void Write(int fd, const Bytes& b) { ASSERT_EQ(write(fd, b.data(), b.size()), static_cast<ssize_t>(b.size())); }

Bytes Drain(int fd) {
  Bytes out;
  uint8_t buf[256];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

// Runs main-loop passes (status, dispatch) until the condition holds.
bool Passes(const std::function<bool()>& done, Clock::duration limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    SendSts();
    RecvSts(LEN);
    if (done()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

class Serial : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCom();
    ClearImage();
    Prep = 0;
    Fn1 = Fn2 = Fn3 = Fn4 = 0;
  }
  void TearDown() override { CloseCOM(); }
};

TEST_F(Serial, FramesInStatusOutOnTime) {
  Pty pty = OpenPty();
  ASSERT_GE(pty.master, 0);
  setenv("Q93CLCD_COM1", pty.path.c_str(), 1);
  // Every pass also collects what came out of the master, with its time.
  Bytes got;
  std::vector<Clock::time_point> when;
  auto collect = [&] {
    for (uint8_t b : Drain(pty.master)) {
      got.push_back(b);
      when.push_back(Clock::now());
    }
  };
  InitCOM(1);
  const auto start = Clock::now();

  Write(pty.master, ScreenFrame(0x21));
  ASSERT_TRUE(Passes([&] { return collect(), DATA3[D3_SCREEN] == 0x21; }, 2s));
  EXPECT_EQ(ComErr.load(), 0);

  // A pause of 30 ms inside a frame keeps it; one of 300 ms loses it.
  const Bytes f = ScreenFrame(0x22);
  Write(pty.master, Bytes(f.begin(), f.begin() + 40));
  Passes([&] { return collect(), false; }, 30ms);
  Write(pty.master, Bytes(f.begin() + 40, f.end()));
  EXPECT_TRUE(Passes([&] { return collect(), DATA3[D3_SCREEN] == 0x22; }, 2s));
  const Bytes g = ScreenFrame(0x23);
  Write(pty.master, Bytes(g.begin(), g.begin() + 40));
  Passes([&] { return collect(), false; }, 300ms);
  Write(pty.master, Bytes(g.begin() + 40, g.end()));
  EXPECT_FALSE(Passes([&] { return collect(), DATA3[D3_SCREEN] == 0x23; }, 200ms));

  // Status: the first full status at once, the four key reports, then the
  // next full status 55 ticks (about 3.02 s) after the first.
  Passes([&] { return collect(), got.size() >= 12; }, 5s);
  ASSERT_EQ(got, (Bytes{0x0F, 0x01, 'L', 0, 'L', 3, 'L', 2, 'L', 1, 0x0F, 0x01}));
  EXPECT_LT(when[0] - start, 500ms);
  const double gap = std::chrono::duration<double>(when[10] - when[0]).count();
  EXPECT_GT(gap, 2.90);
  EXPECT_LT(gap, 3.30);
  pty.Close();
}

TEST_F(Serial, DeviceGoesAwayAndComesBack) {
  char tmpl[] = "/tmp/q93serialXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string link = dir + "/line";
  const std::string log = dir + "/stderr";

  // Messages of the link thread go to a file for the test to read.
  fflush(stderr);
  const int savedErr = dup(2);
  const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(logFd, 2);
  close(logFd);
  auto readLog = [&] {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };

  Pty a = OpenPty();
  ASSERT_EQ(symlink(a.path.c_str(), link.c_str()), 0);
  setenv("Q93CLCD_COM1", link.c_str(), 1);
  InitCOM(1);
  Write(a.master, ScreenFrame(1));
  EXPECT_TRUE(Passes([] { return DATA3[D3_SCREEN] == 1; }, 2s));

  // The device goes: the ticks go on, the program does not stop.
  a.Close();
  unlink(link.c_str());
  const uint8_t w0 = wdog.load();
  EXPECT_TRUE(Passes([&] { return count(readLog(), "cannot open " + link) == 1; }, 3s));
  EXPECT_LT(wdog.load(), w0 - 10);
  // Further failed attempts with the same reason stay silent.
  Passes([] { return false; }, 1200ms);

  // It comes back as another device behind the same path.
  Pty b = OpenPty();
  ASSERT_EQ(symlink(b.path.c_str(), link.c_str()), 0);
  auto last = Clock::now() - 1s;
  EXPECT_TRUE(Passes(
      [&] {
        if (Clock::now() - last > 100ms) {
          Write(b.master, ScreenFrame(2));
          last = Clock::now();
        }
        return DATA3[D3_SCREEN] == 2;
      },
      4s));
  Drain(b.master);
  Prep = 3;  // a switch move sends a full status at once, on the new device
  Bytes got;
  Passes(
      [&] {
        for (uint8_t x : Drain(b.master)) got.push_back(x);
        return got.size() >= 2;
      },
      1s);
  EXPECT_EQ(got, (Bytes{0x0F, 0x04}));

  CloseCOM();
  b.Close();
  fflush(stderr);
  dup2(savedErr, 2);
  close(savedErr);
  const std::string text = readLog();
  EXPECT_EQ(count(text, "lost " + link), 1) << text;
  EXPECT_EQ(count(text, "cannot open " + link + ": No such file or directory"), 1) << text;
  EXPECT_EQ(count(text, link + " open"), 1) << text;
  [[maybe_unused]] int rc = std::system(("rm -rf " + dir).c_str());
}

}  // namespace
