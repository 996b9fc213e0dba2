// Start-up failures of the graphics layer: not enough memory for the
// window store ("Malo pameti", exit status 10), and no display to open a
// window on (one line naming the headless mode, exit status 11). Nothing
// else is set up in either case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "graphics/graphics.h"
#include "main/mainloop.h"
#include "tests/support/run.h"

namespace {

using namespace q93test;

int blocks = 0;
void* ThreeBlocksOnly(std::size_t n) { return ++blocks > 3 ? nullptr : std::malloc(n); }

TEST(Startup, NotEnoughMemoryForTheWindowStore) {
  TempDir dir;
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  setenv("Q93CLCD_VIDEO", "headless", 1);
  SetGraphAllocator(ThreeBlocksOnly, std::free);
  char name[] = "q93clcd";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStdout();
  const int status = Q93Main(1, argv);
  const std::string out = testing::internal::GetCapturedStdout();
  SetGraphAllocator(nullptr, nullptr);
  EXPECT_EQ(status, 10);
  EXPECT_EQ(out, "Malo pameti\n");
  EXPECT_FALSE(Exists(dir.path + "/Q93CLCD.CFG"));  // the settings file is not written
  [[maybe_unused]] const int rc = chdir("/");
}

TEST(Startup, NoDisplayToOpenAWindowOn) {
  TempDir dir;
  const std::string cwd = dir / "cwd";
  ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
  Proc display;
  // An X display that does not exist, and no other way to a screen. The
  // window library's own leftovers (D-Bus) are no leak of the program.
  ASSERT_TRUE(display.Start(Q93CLCD_BIN, {},
                            {"Q93CLCD_VIDEO=window", "SDL_VIDEODRIVER=x11", "DISPLAY=:9876", "WAYLAND_DISPLAY=",
                             "Q93CLCD_COM1=" + dir / "no-such-tty", "LSAN_OPTIONS=detect_leaks=0"},
                            cwd, dir.path, "q93clcd"));
  EXPECT_EQ(display.Wait(10s), 11);
  const std::string err = display.Err();
  EXPECT_NE(err.find("Q93CLCD_VIDEO=headless"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;  // one line, and nothing of the serial line
  EXPECT_FALSE(Exists(cwd + "/Q93CLCD.CFG"));
}

}  // namespace
