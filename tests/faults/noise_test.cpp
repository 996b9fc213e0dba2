// A line full of random bytes at the full line rate for a minute (the time
// from Q93_NOISE_SECONDS): the picture goes on, the noise is no frame, and
// one good frame after it shows at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/support/run.h"

namespace {

using namespace q93test;

constexpr double kRate = 11520;  // bytes a second

double NoiseSeconds() {
  const char* s = std::getenv("Q93_NOISE_SECONDS");
  const double v = s != nullptr ? std::atof(s) : 0;
  return v > 0 ? v : 60;
}

// F5 every 50 ms until the snapshot of this screen is there whole.
std::optional<Bytes> ShownWithin(const Proc& display, const std::string& cwd, uint8_t screen, Clock::duration limit) {
  const std::string path = cwd + "/" + SnapName(screen);
  std::optional<Bytes> got;
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    display.Keys("key F5\n");
    std::this_thread::sleep_for(50ms);
    got = ReadFile(path);
    if (got && got->size() == BMP_SIZE) return got;
  }
  return std::nullopt;
}

TEST(Noise, LineFullOfNoiseThenOneGoodFrame) {
  TempDir dir;
  const std::string cwd = dir / "cwd";
  ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
  Pty line;
  Proc display;
  ASSERT_TRUE(StartDisplay(display, dir, cwd, line.path));
  ASSERT_TRUE(line.Write(ScreenFrame(3)));
  ASSERT_TRUE(ShownWithin(display, cwd, 3, 3s).has_value());

  // Noise, paced: a slice every 10 ms on absolute deadlines. Every 5 s a
  // snapshot: the loop goes on.
  std::mt19937 rng(93);
  const double seconds = NoiseSeconds();
  const auto start = Clock::now();
  auto next = start;
  std::size_t sent = 0;
  int snaps = 0, lost = 0;
  double nextSnap = 5;
  for (;;) {
    const double t = Seconds(Clock::now() - start);
    if (t >= seconds) break;
    const auto want = static_cast<std::size_t>(t * kRate);
    Bytes slice(want - sent);
    for (uint8_t& b : slice) b = static_cast<uint8_t>(rng());
    ASSERT_TRUE(line.Write(slice));
    sent = want;
    line.Drain();
    if (t >= nextSnap) {
      nextSnap += 5;
      // Whatever screen a chance frame in the noise named, a snapshot comes.
      const auto got = SnapAny(display, cwd);
      EXPECT_TRUE(got.has_value()) << "no snapshot at " << t << " s";
      ++snaps;
      if (got && ShowsLostLink(got->second)) ++lost;
    }
    next += 10ms;
    std::this_thread::sleep_until(next);
  }
  EXPECT_GE(static_cast<double>(sent), 0.98 * kRate * seconds);
  EXPECT_GE(snaps, static_cast<int>(seconds / 5) - 1);
  // Without good frames the link shows as lost (a chance good frame in the
  // noise may clear it for one watchdog period).
  EXPECT_GE(lost, snaps / 2);

  // A pause longer than the receiver's inter-byte timeout ends whatever
  // frame the noise began; then one good frame.
  std::this_thread::sleep_for(250ms);
  line.Drain();
  ::unlink((cwd + "/" + SnapName(38)).c_str());
  const auto sentAt = Clock::now();
  ASSERT_TRUE(line.Write(ScreenFrame(38)));
  const auto snap = ShownWithin(display, cwd, 38, 1s);
  ASSERT_TRUE(snap.has_value()) << "the good frame did not show within 1 s";
  EXPECT_LT(Seconds(Clock::now() - sentAt), 1.0);
  EXPECT_FALSE(ShowsLostLink(*snap));
  EXPECT_TRUE(display.Running());

  display.Keys("key Esc\n");
  EXPECT_EQ(display.Wait(3s), 0) << display.Err();
}

}  // namespace
