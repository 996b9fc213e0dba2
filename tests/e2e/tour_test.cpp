// The display on a pseudo-terminal driven by the controller simulator's
// tour: every screen of the tour comes out in a snapshot, known screens are
// not drawn as the unknown-mode screen, and the pause at the end of the
// round shows the lost link and its recovery.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/support/run.h"

namespace {

using namespace q93test;

constexpr uint8_t kUnknown = 77;  // the tour's screen id that is in no table
constexpr double kDwell = 0.4;

TEST(Tour, EveryScreenInASnapshot) {
  TempDir dir;
  const std::string cwd = dir / "cwd";
  ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
  Proc sim, display;
  const std::string line = StartSim(sim, dir, {"--dwell", std::to_string(kDwell)});
  ASSERT_FALSE(line.empty()) << sim.Err();
  ASSERT_TRUE(StartDisplay(display, dir, cwd, line));

  // F5 every 100 ms through the whole round, up to the pause in the frames
  // that ends it.
  ASSERT_TRUE(sim.OutHas("> the display opened the line", 5s)) << sim.Out();
  const auto limit = Clock::now() + 40s;
  while (Clock::now() < limit && sim.Out().find("> pause") == std::string::npos) {
    display.Keys("key F5\n");
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(sim.Out().find("> pause"), std::string::npos) << sim.Out();

  // The pause: the tour's manual screen for a moment, then no frames. The
  // lost-link text shows over it within the watchdog's 90 ticks (about
  // 4.9 s) and goes again when the tour starts over.
  const std::string manual = cwd + "/" + SnapName(0);
  std::this_thread::sleep_for(1s);
  display.Keys("key F5\n");
  std::this_thread::sleep_for(300ms);
  const auto before = ReadFile(manual);
  ASSERT_TRUE(before.has_value());
  EXPECT_FALSE(ShowsLostLink(*before));
  std::this_thread::sleep_for(5500ms);
  display.Keys("key F5\n");
  std::this_thread::sleep_for(300ms);
  const auto during = ReadFile(manual);
  ASSERT_TRUE(during.has_value());
  std::string why;
  EXPECT_TRUE(ShowsLostLink(*during, &why)) << why;
  ASSERT_TRUE(Until(
      [&] {
        const std::string out = sim.Out();
        return out.find("> screen 255", out.find("> pause")) != std::string::npos;
      },
      5s, 10ms))
      << sim.Out();
  std::this_thread::sleep_for(500ms);
  display.Keys("key F5\n");
  std::this_thread::sleep_for(300ms);
  const auto after = ReadFile(cwd + "/" + SnapName(255));
  ASSERT_TRUE(after.has_value());
  EXPECT_FALSE(ShowsLostLink(*after));

  display.Keys("key Esc\n");
  EXPECT_EQ(display.Wait(5s), 0) << display.Err();
  sim.Kill(SIGTERM);
  EXPECT_EQ(sim.Wait(5s), 0);  // its own orderly end

  const std::set<uint8_t> tour = {0, 1, 3, 5, 6, 8, 11, 12, 14, 16, 21, 22, 26, 27, 28, 29, 31, 32, 33, 38, 255,
                                  kUnknown};
  std::map<uint8_t, Bytes> snaps;
  for (uint8_t id : tour) {
    SCOPED_TRACE(SnapName(id));
    const auto b = ReadFile(cwd + "/" + SnapName(id));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(BmpHeaderFault(*b), "");
    snaps[id] = *b;
  }
  // No snapshot of a screen the tour did not show.
  for (int id = 0; id < 256; ++id) {
    const auto u = static_cast<uint8_t>(id);
    if (!tour.contains(u)) {
      EXPECT_FALSE(Exists(cwd + "/" + SnapName(u))) << id;
    }
  }

  // The unknown-mode screen has no message line; every known screen is
  // drawn otherwise.
  const Bytes& unknown = snaps[kUnknown];
  for (const auto& [id, b] : snaps) {
    if (id == kUnknown) continue;
    EXPECT_GT(CanvasDiff(b, unknown), 200) << SnapName(id);
  }
  // The canvas sits in the 4-pixel margin of the panel: the margin is the
  // same on every snapshot.
  for (const auto& [id, b] : snaps)
    for (int x = 12; x < 340; ++x)
      for (int y : {116, 119, 360, 363}) ASSERT_EQ(SnapPixel(b, x, y), SnapPixel(unknown, x, y)) << SnapName(id);

  // Kept for looking at: tests/e2e pictures in the build folder.
  const std::string keep = std::string(Q93_BINARY_DIR) + "/e2e-tour";
  mkdir(keep.c_str(), 0755);
  for (const auto& [id, b] : snaps) WriteFile(keep + "/" + SnapName(id), b);
}

}  // namespace
