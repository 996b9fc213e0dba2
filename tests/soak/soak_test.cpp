// Ten minutes (Q93_SOAK_SECONDS) of 'V' frames at the full line rate, the
// screen id changing every two seconds: resident memory stays flat, every
// snapshot shows the screen of the newest frame, and the full status keeps
// its period of 55 ticks.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

#include "tests/support/run.h"

namespace {

using namespace q93test;

constexpr double kFramesPerSecond = 68;  // 168-byte frames at about 11,520 bytes a second
constexpr double kTick = 1 / 18.2065;
constexpr double kStatusPeriod = 55 * kTick;
constexpr double kPass = 1.0 / 60;

double SoakSeconds() {
  const char* s = std::getenv("Q93_SOAK_SECONDS");
  const double v = s != nullptr ? std::atof(s) : 0;
  return v > 0 ? v : 600;
}

// Everything the display sends, with arrival times, read as it comes.
struct Reader {
  std::mutex lock;
  Bytes got;
  std::vector<Clock::time_point> at;
  std::atomic<bool> stop{false};
  std::thread thread;

  explicit Reader(int fd) {
    thread = std::thread([this, fd] {
      while (!stop.load()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        std::array<uint8_t, 256> buf{};
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n <= 0) continue;
        const auto now = Clock::now();
        std::lock_guard<std::mutex> g(lock);
        got.insert(got.end(), buf.begin(), buf.begin() + n);
        at.insert(at.end(), static_cast<std::size_t>(n), now);
      }
    });
  }
  ~Reader() {
    stop.store(true);
    thread.join();
  }
};

// The screen whose reference picture is nearest to the snapshot.
uint8_t Nearest(const std::map<uint8_t, Bytes>& refs, const Bytes& snap) {
  uint8_t best = 0;
  int bestDiff = 1 << 30;
  for (const auto& [id, ref] : refs)
    if (const int d = CanvasDiff(ref, snap); d < bestDiff) {
      bestDiff = d;
      best = id;
    }
  return best;
}

TEST(Soak, FramesAtFullLineRate) {
  TempDir dir;
  const std::string cwd = dir / "cwd";
  ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
  Pty line;
  Proc display;
  const auto launched = Clock::now();
  ASSERT_TRUE(StartDisplay(display, dir, cwd, line.path));
  Reader reader(line.master);

  const std::vector<uint8_t> screens = {3, 0, 26, 22, 77, 14, 38, 255};
  std::map<uint8_t, Bytes> refs;
  const double seconds = SoakSeconds();
  const double warmup = std::min(20.0, seconds / 5);

  const auto start = Clock::now();
  auto next = start;
  std::size_t which = 0;  // place in screens
  double shownSince = 0;  // when the current screen id began to be sent
  bool asked = false;     // F5 given for the current screen
  double askedAt = 0;
  int snaps = 0, wrong = 0, missing = 0;
  long rssStart = -1;

  for (;;) {
    const double t = Seconds(Clock::now() - start);
    if (t >= seconds) break;
    const uint8_t screen = screens[which];
    ASSERT_TRUE(line.Write(ScreenFrame(screen, 0, static_cast<uint8_t>(which))));

    const std::string path = cwd + "/" + SnapName(screen);
    if (!asked && t - shownSince >= 0.5) {
      ::unlink(path.c_str());
      display.Keys("key F5\n");
      asked = true;
      askedAt = t;
    } else if (asked) {
      const auto b = ReadFile(path);
      const bool whole = b && b->size() == BMP_SIZE;
      if (whole || t - askedAt > 1.0) {
        if (!whole) {
          ++missing;
        } else if (refs.size() < screens.size()) {
          refs[screen] = *b;  // the first round gives the reference pictures
        } else {
          ++snaps;
          if (Nearest(refs, *b) != screen) ++wrong;
        }
        asked = false;
        which = (which + 1) % screens.size();
        shownSince = t;
      }
    }
    if (rssStart < 0 && t >= warmup) rssStart = display.RssKb();

    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kFramesPerSecond));
    std::this_thread::sleep_until(next);
  }
  const long rssEnd = display.RssKb();
  const auto ended = Clock::now();
  EXPECT_TRUE(display.Running());
  display.Keys("key Esc\n");
  EXPECT_EQ(display.Wait(5s), 0) << display.Err();

  // Memory: flat after the warm-up, within a small margin.
  ASSERT_GT(rssStart, 0);
  ASSERT_GT(rssEnd, 0);
  EXPECT_LE(rssEnd, rssStart + 1024 + rssStart / 50) << "VmRSS " << rssStart << " kB -> " << rssEnd << " kB";

  // Snapshots: every one of the newest frame's screen.
  EXPECT_EQ(refs.size(), screens.size());
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(wrong, 0) << "of " << snaps;
  EXPECT_GE(snaps, static_cast<int>((seconds - 3 * screens.size()) / 2));

  // The display sent the start-up reports, then nothing but full statuses,
  // one every 55 ticks (each period within a pass and some scheduling).
  std::lock_guard<std::mutex> g(reader.lock);
  const Bytes startup = {0x0F, 0x01, 'L', 0, 'L', 3, 'L', 2, 'L', 1};
  ASSERT_GE(reader.got.size(), startup.size());
  EXPECT_EQ(Bytes(reader.got.begin(), reader.got.begin() + 10), startup);
  std::vector<double> when;
  for (std::size_t i = 0; i + 1 < reader.got.size(); i += 2) {
    if (i >= 10) {
      EXPECT_EQ(reader.got[i], 0x0F) << "message " << i / 2;
      EXPECT_EQ(reader.got[i + 1], 0x01) << "message " << i / 2;
    }
    if (reader.got[i] == 0x0F) when.push_back(Seconds(reader.at[i] - launched));
  }
  const double run = Seconds(ended - launched);
  EXPECT_GE(static_cast<double>(when.size()), std::floor(run / kStatusPeriod) - 1);
  int off = 0;
  double worst = 0;
  for (std::size_t i = 1; i < when.size(); ++i) {
    const double d = when[i] - when[i - 1] - kStatusPeriod;
    worst = std::max(worst, std::abs(d));
    if (std::abs(d) > kPass + 0.025) ++off;
  }
  EXPECT_EQ(off, 0) << "worst period off by " << worst << " s";
  if (when.size() > 2) {
    const double mean = (when.back() - when.front()) / static_cast<double>(when.size() - 1);
    EXPECT_NEAR(mean, kStatusPeriod, 0.005);
  }
}

}  // namespace
