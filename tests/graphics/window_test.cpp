// The window presenter end to end: the built program in a window on a
// virtual X display, driven by xdotool, talking on a pseudo-terminal.
// The test runs itself again under xvfb-run; without xvfb-run or xdotool
// it is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string Run(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

void Xdo(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }

// The messages the program sends on the line, two bytes each: full
// status (0x0F, status) and key changes ('l' or 'L', key number).
struct Line {
  int master = -1;
  std::vector<uint8_t> bytes;
  std::size_t seen = 0;  // messages already looked at

  void Read(std::chrono::milliseconds wait) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
    uint8_t buf[256];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) bytes.insert(bytes.end(), buf, buf + n);
  }
  // Forget what arrived so far.
  void Drain() {
    for (auto end = std::chrono::steady_clock::now() + 300ms; std::chrono::steady_clock::now() < end;) Read(50ms);
    seen = bytes.size() / 2;
  }
  // Waits for the key change (what, key) among the messages not yet seen.
  bool Await(uint8_t what, uint8_t key) {
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
      for (; 2 * seen + 1 < bytes.size(); ++seen) {
        const uint8_t a = bytes[2 * seen], b = bytes[2 * seen + 1];
        if (a == 0x0F) continue;
        if (a == what && b == key) {
          ++seen;
          return true;
        }
      }
      Read(50ms);
    }
    return false;
  }
};

void InWindow() {
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  char tmpl[] = "/tmp/q93win.XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    setenv("Q93CLCD_COM1", name, 1);
    setenv("Q93CLCD_SCALE", "2", 1);
    unsetenv("Q93CLCD_VIDEO");
    unsetenv("Q93CLCD_FULLSCREEN");
    // The X and GL libraries keep a few blocks to the end; in a sanitizer
    // build they are not the program's leaks.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    execl(Q93CLCD_BIN, Q93CLCD_BIN, static_cast<char*>(nullptr));
    _exit(121);
  }
  auto stop = [&] {
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };

  const std::string wid = Run("timeout 10 xdotool search --sync --onlyvisible --name '^Q93CLCD$' | head -n 1");
  if (wid.empty()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    FAIL() << "no window titled Q93CLCD";
  }
  EXPECT_EQ(Run("xdotool getwindowgeometry " + wid + " | grep Geometry"), "  Geometry: 1280x960");
  Xdo("windowfocus --sync " + wid);

  Line line;
  line.master = master;
  line.Drain();

  // Holding F2 sends 'l' 3, releasing it 'L' 3.
  Xdo("keydown F2");
  EXPECT_TRUE(line.Await('l', 3)) << "F2 held";
  Xdo("keyup F2");
  EXPECT_TRUE(line.Await('L', 3)) << "F2 released";

  // A press on the F1 key image (x 368..415, y 126..174; scale 2) holds F1.
  Xdo("mousemove --window " + wid + " 780 300 mousedown 1");
  EXPECT_TRUE(line.Await('l', 0)) << "F1 image pressed";
  Xdo("mouseup 1");
  EXPECT_TRUE(line.Await('L', 0)) << "F1 image released";

  // F5 writes the snapshot into the working folder.
  Xdo("key F5");
  bool snap = false;
  for (int i = 0; i < 50 && !snap; ++i) {
    snap = fs::exists(dir / "SCR_FF.BMP");
    if (!snap) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(snap) << "SCR_FF.BMP";

  Xdo("key Escape");
  EXPECT_EQ(stop(), 0);
  close(slave);
  close(master);
  fs::remove_all(dir);
}

TEST(Window, KeysMouseAndSnapshotOnTheLine) {
  if (std::getenv("Q93_IN_XVFB") != nullptr) {
    InWindow();
    return;
  }
  if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool missing";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string cmd = "Q93_IN_XVFB=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" + self +
                          "' --gtest_filter=Window.KeysMouseAndSnapshotOnTheLine";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
}

}  // namespace
