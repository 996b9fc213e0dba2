// The display under faults of its surroundings: a serial device missing at
// start, going away and coming back; a line that never takes a byte; the
// signals that end it; a snapshot that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <dirent.h>

#include "tests/support/run.h"

namespace {

using namespace q93test;

// The watchdog: 90 ticks of 1/18.2065 s after the last good frame.
constexpr double kWatchdog = 90 / 18.2065;

// Sends the frame every 50 ms until the snapshot of its screen comes out
// (F5 every 100 ms); the snapshot, or nothing when the time is up.
std::optional<Bytes> SendUntilShown(Pty& line, const Proc& display, const std::string& cwd, uint8_t screen,
                                    Clock::duration limit) {
  const std::string path = cwd + "/" + SnapName(screen);
  ::unlink(path.c_str());
  const Bytes f = ScreenFrame(screen);
  std::optional<Bytes> got;
  const auto end = Clock::now() + limit;
  for (int i = 0; Clock::now() < end; ++i) {
    line.Write(f);
    line.Drain();
    if (i % 2 == 0) display.Keys("key F5\n");
    std::this_thread::sleep_for(50ms);
    got = ReadFile(path);
    if (got && got->size() == BMP_SIZE) return got;
  }
  return std::nullopt;
}

class Faults : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd = dir / "cwd";
    ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
  }
  std::string Cfg() const { return cwd + "/Q93CLCD.CFG"; }
  TempDir dir;
  std::string cwd;
  Proc display;
};

TEST_F(Faults, DeviceMissingThenGoneThenBack) {
  const std::string path = dir / "line";
  ASSERT_TRUE(StartDisplay(display, dir, cwd, path));

  // No device: the picture goes on, with the lost-link text from the start.
  std::string why;
  auto snap = Snap(display, cwd, 255);
  ASSERT_TRUE(snap.has_value());
  EXPECT_TRUE(ShowsLostLink(*snap, &why)) << why;

  // The device appears: frames reach the screen within about a second.
  Pty a;
  ASSERT_EQ(symlink(a.path.c_str(), path.c_str()), 0);
  auto start = Clock::now();
  snap = SendUntilShown(a, display, cwd, 3, 3s);
  ASSERT_TRUE(snap.has_value()) << display.Err();
  EXPECT_LT(Seconds(Clock::now() - start), 2.2);
  EXPECT_FALSE(ShowsLostLink(*snap));
  // The full status reaches it too (the frames go on meanwhile).
  EXPECT_TRUE(Until([&] { return a.Write(ScreenFrame(3)), a.Drain(), !Statuses(a).empty(); }, 4s, 50ms));

  // It goes away after a last frame: the picture goes on, the lost-link
  // text shows when the watchdog runs out and not before.
  a.Write(ScreenFrame(3));
  const auto last = Clock::now();
  std::this_thread::sleep_for(100ms);  // read before the line hangs up
  a.Close();
  unlink(path.c_str());
  double shown = 0;
  int snaps = 0;
  while (Clock::now() < last + 7s) {
    snap = Snap(display, cwd, 3);
    ASSERT_TRUE(snap.has_value()) << "no snapshot while the device is gone";
    ++snaps;
    if (ShowsLostLink(*snap)) {
      shown = Seconds(Clock::now() - last);
      const std::string keep = std::string(Q93_BINARY_DIR) + "/e2e-faults";
      mkdir(keep.c_str(), 0755);
      WriteFile(keep + "/lost.bmp", *snap);  // kept for looking at
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_GT(snaps, 20);
  EXPECT_GT(shown, kWatchdog - 0.2);
  EXPECT_LT(shown, kWatchdog + 0.5);

  // Another device comes back behind the same path.
  Pty b;
  ASSERT_EQ(symlink(b.path.c_str(), path.c_str()), 0);
  start = Clock::now();
  snap = SendUntilShown(b, display, cwd, 5, 3s);
  ASSERT_TRUE(snap.has_value()) << display.Err();
  EXPECT_LT(Seconds(Clock::now() - start), 2.2);
  EXPECT_FALSE(ShowsLostLink(*snap));
  EXPECT_TRUE(Until([&] { return b.Write(ScreenFrame(5)), b.Drain(), !Statuses(b).empty(); }, 4s, 50ms));

  display.Keys("key Esc\n");
  EXPECT_EQ(display.Wait(3s), 0);
}

TEST_F(Faults, LineThatNeverTakesAByte) {
  // Output stopped on the terminal: every byte the display sends waits
  // for the transmitter in vain.
  Pty line;
  ASSERT_EQ(tcflow(line.slave, TCOOFF), 0);
  ASSERT_TRUE(StartDisplay(display, dir, cwd, line.path));

  // F1 goes down and up all the time, so that nearly every pass has a key
  // change to send.
  std::atomic<bool> stop{false};
  std::thread keys([&] {
    while (!stop.load()) {
      display.Keys("press F1\n");
      std::this_thread::sleep_for(40ms);
      display.Keys("release F1\n");
      std::this_thread::sleep_for(40ms);
    }
  });
  const auto start = Clock::now();
  for (uint8_t screen : {3, 5, 8, 3, 11}) {
    SCOPED_TRACE(static_cast<int>(screen));
    EXPECT_TRUE(SendUntilShown(line, display, cwd, screen, 2s).has_value());
  }
  // Past a full-status period as well.
  while (Clock::now() < start + 4s) EXPECT_TRUE(SendUntilShown(line, display, cwd, 3, 2s).has_value());
  stop.store(true);
  keys.join();
  line.Drain();
  EXPECT_TRUE(line.got.empty()) << line.got.size() << " bytes got through";

  const auto esc = Clock::now();
  display.Keys("key Esc\n");
  EXPECT_EQ(display.Wait(3s), 0);
  EXPECT_LT(Seconds(Clock::now() - esc), 1.0);
  EXPECT_EQ(ReadFile(Cfg()), Bytes{0});
}

TEST_F(Faults, SignalsMidRunLeaveTheSettings) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    Proc sim, run;
    const std::string path = StartSim(sim, dir, {"--dwell", "0.5"}, "sim" + std::to_string(sig));
    ASSERT_FALSE(path.empty());
    WriteFile(Cfg(), {2});
    ASSERT_TRUE(StartDisplay(run, dir, cwd, path));
    // The link runs; the switch turns.
    ASSERT_TRUE(sim.OutHas("< status 0x0F 0x03", 5s)) << sim.Out();
    run.Keys("key Right\n");
    ASSERT_TRUE(sim.OutHas("< status 0x0F 0x04", 3s)) << sim.Out();
    run.Kill(sig);
    EXPECT_EQ(run.Wait(3s), 128 + sig);
    EXPECT_EQ(ReadFile(Cfg()), Bytes{2});
    sim.Kill(SIGTERM);
    sim.Wait(3s);
  }
}

std::vector<std::string> Entries(const std::string& d) {
  std::vector<std::string> names;
  if (DIR* p = opendir(d.c_str())) {
    while (dirent* e = readdir(p))
      if (std::string n = e->d_name; n != "." && n != "..") names.push_back(n);
    closedir(p);
  }
  return names;
}

TEST_F(Faults, SnapshotThatCannotBeWritten) {
  struct Case {
    const char* name;
    bool readOnly;  // else a directory stands where the file would go
  };
  for (const Case c : {Case{"a directory of that name", false}, Case{"a read-only directory", true}}) {
    SCOPED_TRACE(c.name);
    if (c.readOnly && geteuid() == 0) continue;  // permission bits do not stop the superuser
    const std::string here = dir / (c.readOnly ? "ro" : "dir");
    ASSERT_EQ(mkdir(here.c_str(), 0755), 0);
    if (c.readOnly) {
      chmod(here.c_str(), 0555);
    } else {
      ASSERT_EQ(mkdir((here + "/SCR_FF.BMP").c_str(), 0755), 0);
    }
    Pty line;
    Proc run;
    ASSERT_TRUE(StartDisplay(run, dir, here, line.path));
    ASSERT_TRUE(Until([&] { return line.Drain(), Statuses(line).size() == 1; }, 3s));
    run.Keys("key F5\nkey F5\nkey F5\n");
    // The loop goes on after them: the switch turns and is reported.
    run.Keys("key Right\n");
    EXPECT_TRUE(Until([&] { return line.Drain(), Statuses(line).size() == 2; }, 3s));
    EXPECT_EQ(Statuses(line).back().value, 0x02);
    run.Keys("key Esc\n");
    EXPECT_EQ(run.Wait(3s), 0);
    std::vector<std::string> want = c.readOnly ? std::vector<std::string>{}
                                               : std::vector<std::string>{"SCR_FF.BMP", "Q93CLCD.CFG"};
    std::vector<std::string> got = Entries(here);
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    chmod(here.c_str(), 0755);
  }
}

}  // namespace
