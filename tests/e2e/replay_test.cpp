// Recordings of the serial stream: the display records what the simulator's
// tour sends; played back into a fresh display the same screens come out at
// the same moments, and the last one to the byte. A recording survives the
// display being killed.
#include <gtest/gtest.h>

#include "tests/support/run.h"

namespace {

using namespace q93test;

constexpr double kDwell = 0.8;
// Moments, in dwells after the line opened, halfway into the tour's first
// scenes: the start-up logo (255), the logo with GO or a question (12). The
// stream ends in the third, the logo with GO (29), which has nothing that
// blinks, so that the last picture depends on the data alone.
constexpr double kMoments[] = {0.5, 1.5};
constexpr double kEnd = 2.75;
constexpr uint8_t kScreens[] = {255, 12};
constexpr uint8_t kLast = 29;

struct Seen {
  std::vector<uint8_t> ids;  // screen of each snapshot at the moments
  Bytes last;                // snapshot after the stream ended
};

// Snapshots at the moments after the simulator saw the line open; then
// waits until the stream ends (end() says so) and takes the last one.
Seen Watch(Proc& sim, Proc& display, const std::string& cwd, const std::function<bool()>& end) {
  Seen r;
  EXPECT_TRUE(sim.OutHas("> the display opened the line", 5s)) << sim.Out();
  const auto opened = Clock::now();
  for (double m : kMoments) {
    std::this_thread::sleep_until(opened + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(m * kDwell)));
    const auto snap = SnapAny(display, cwd);
    r.ids.push_back(snap ? snap->first : 0xEE);
  }
  std::this_thread::sleep_until(opened + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(kEnd * kDwell)));
  EXPECT_TRUE(end());
  // Well within the watchdog: the link still counts as up.
  std::this_thread::sleep_for(500ms);
  if (const auto snap = SnapAny(display, cwd)) {
    EXPECT_EQ(snap->first, kLast);
    r.last = snap->second;
  }
  display.Keys("key Esc\n");
  EXPECT_EQ(display.Wait(5s), 0) << display.Err();
  return r;
}

TEST(Replay, SameScreensAtTheSameMoments) {
  TempDir dir;
  const std::string rec = dir / "line.rec";
  const std::string cwd1 = dir / "first", cwd2 = dir / "second";
  ASSERT_EQ(mkdir(cwd1.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(cwd2.c_str(), 0755), 0);

  Seen recorded, replayed;
  {
    Proc sim, display;
    const std::string line = StartSim(sim, dir, {"--dwell", std::to_string(kDwell)}, "tour");
    ASSERT_FALSE(line.empty());
    ASSERT_TRUE(StartDisplay(display, dir, cwd1, line, {"Q93CLCD_RECORD=" + rec}));
    recorded = Watch(sim, display, cwd1, [&] {
      sim.Kill(SIGTERM);
      return sim.Wait(3s) == 0;
    });
  }
  const auto file = ReadFile(rec);
  ASSERT_TRUE(file.has_value()) << "the display wrote no recording to " << rec;
  const Recorded r = ParseRecording(*file);
  ASSERT_TRUE(r.header);
  EXPECT_TRUE(r.ordered);
  EXPECT_EQ(r.rest, 0u);
  // The bytes are the tour's frames, whole, and nothing else.
  std::size_t good = 0, skipped = 0;
  const std::vector<uint8_t> ids = FrameScreens(r.stream, &good, &skipped);
  EXPECT_GE(good, static_cast<std::size_t>(kEnd * kDwell * 15 * 0.8));
  EXPECT_EQ(skipped, 0u);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), 255);
  EXPECT_EQ(ids.back(), kLast);
  // Times as the frames came: about 15 a second over the run.
  ASSERT_GE(r.us.size(), 2u);
  EXPECT_NEAR(static_cast<double>(r.us.back() - r.us.front()) / 1e6, kEnd * kDwell, 0.3);

  {
    Proc sim, display;
    const std::string line = StartSim(sim, dir, {"--replay", rec}, "replay");
    ASSERT_FALSE(line.empty()) << sim.Err();
    ASSERT_TRUE(StartDisplay(display, dir, cwd2, line));
    replayed = Watch(sim, display, cwd2, [&] { return sim.OutHas("> replay finished", 2s); });
    EXPECT_EQ(sim.Wait(3s), 0);
  }

  EXPECT_EQ(recorded.ids, std::vector<uint8_t>(std::begin(kScreens), std::end(kScreens)));
  EXPECT_EQ(replayed.ids, recorded.ids);
  ASSERT_EQ(recorded.last.size(), BMP_SIZE);
  ASSERT_EQ(replayed.last.size(), BMP_SIZE);
  EXPECT_EQ(CanvasDiff(replayed.last, recorded.last), 0);
  EXPECT_TRUE(replayed.last == recorded.last);
  const std::string keep = std::string(Q93_BINARY_DIR) + "/e2e-replay";
  mkdir(keep.c_str(), 0755);
  WriteFile(keep + "/last.bmp", replayed.last);  // kept for looking at
}

TEST(Replay, RecordingSurvivesAKill) {
  TempDir dir;
  const std::string rec = dir / "line.rec";
  const std::string cwd = dir / "cwd";
  ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
  {
    Proc sim, display;
    const std::string line = StartSim(sim, dir, {"--dwell", "0.5"});
    ASSERT_FALSE(line.empty());
    ASSERT_TRUE(StartDisplay(display, dir, cwd, line, {"Q93CLCD_RECORD=" + rec}));
    ASSERT_TRUE(sim.OutHas("> screen 29", 5s)) << sim.Out();
    std::this_thread::sleep_for(250ms);
    display.Kill(SIGKILL);
    EXPECT_EQ(display.Wait(3s), 128 + SIGKILL);
  }
  const auto file = ReadFile(rec);
  ASSERT_TRUE(file.has_value()) << "the display wrote no recording to " << rec;
  const Recorded r = ParseRecording(*file);
  ASSERT_TRUE(r.header);
  EXPECT_TRUE(r.ordered);
  // Up to its last complete record: whole frames, at most one cut at the end.
  EXPECT_LT(r.rest, 10u + 65535u);
  std::size_t good = 0, skipped = 0;
  const std::vector<uint8_t> ids = FrameScreens(r.stream, &good, &skipped);
  EXPECT_GE(good, 10u);  // a second of the tour at 15 frames a second
  EXPECT_LT(skipped, 168u);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), 255);
  EXPECT_EQ(ids.back(), 29);

  // The simulator takes it for a replay.
  Proc sim;
  ASSERT_FALSE(StartSim(sim, dir, {"--replay", rec}, "replay").empty()) << sim.Err();
  EXPECT_TRUE(sim.OutHas("> replay of " + rec + ": " + std::to_string(r.us.size()) + " records", 2s)) << sim.Out();
  sim.Kill(SIGTERM);
  EXPECT_EQ(sim.Wait(3s), 0);
}

}  // namespace
