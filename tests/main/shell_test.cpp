// The built program, headless, on pseudo-terminals, with keys on standard
// input, in a fresh working directory: arguments and exit statuses, the
// settings file, the keys of the loop, signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The test holds the slave end open as well, so a read from the master does not fail merely
// because one run of the program has ended; one line can therefore serve several runs within a
// test.
struct Pty {
  int master = -1, slave = -1;
  std::string path;
  Bytes got;  // everything read from the master so far
};

// On failure the master stays -1 and the path empty, which SetUp checks for.
Pty OpenPty() {
  Pty p;
  char name[256] = {};
  if (openpty(&p.master, &p.slave, name, nullptr, nullptr) != 0) return p;
  termios t{};
  tcgetattr(p.slave, &t);
  // Without raw mode the terminal layer would echo and translate bytes, and the binary messages
  // would not arrive as sent.
  cfmakeraw(&t);
  tcsetattr(p.slave, TCSANOW, &t);
  // Drain reads until nothing is left, so a blocking master would hang it.
  fcntl(p.master, F_SETFL, O_NONBLOCK);
  // The started program inherits neither end and reaches the line only by opening its path.
  fcntl(p.master, F_SETFD, FD_CLOEXEC);
  fcntl(p.slave, F_SETFD, FD_CLOEXEC);
  p.path = name;
  return p;
}

// Appends what is waiting and returns at once. An empty line and a read error both end the loop
// and are not told apart.
void Drain(Pty& p) {
  uint8_t buf[256];
  for (;;) {
    const ssize_t n = read(p.master, buf, sizeof buf);
    if (n <= 0) return;
    p.got.insert(p.got.end(), buf, buf + n);
  }
}

// The second bytes of the full-status messages among the received ones.
Bytes Statuses(const Bytes& got) {
  Bytes s;
  // Messages are two bytes long and counted from the start of the buffer, so the buffer must begin
  // at a message boundary. For example 0F 01 6C 03 0F 02 gives 1, 2. A last byte without its
  // partner is passed over until a later call finds the pair whole.
  for (std::size_t i = 0; i + 1 < got.size(); i += 2)
    if (got[i] == 0x0F) s.push_back(got[i + 1]);
  return s;
}

std::vector<Bytes> Messages(const Bytes& got) {
  std::vector<Bytes> m;
  for (std::size_t i = 0; i + 1 < got.size(); i += 2) m.push_back({got[i], got[i + 1]});
  return m;
}

// A file that does not exist reads as empty text, so Stderr can be polled before the child has
// created it.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Keeps a missing file (nullopt) apart from an empty one (no bytes).
std::optional<Bytes> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& b) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A run goes Start, Keys, Wait, CloseKeys, and a test may make several. Start overwrites pid and
// in, so the earlier run must be waited for and its pipe closed first, or TearDown can no longer
// clean up after it.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/q93shellXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // The working directory lies one level below root, so the captured output stays out of it and
    // can still be created when a test makes it read-only.
    cwd = root + "/cwd";
    ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
    com1 = OpenPty();
    com2 = OpenPty();
    ASSERT_GE(com1.master, 0);
    ASSERT_GE(com2.master, 0);
    // Kept apart from com1.path so that a test can give the program another device while the
    // pseudo-terminal stays open.
    com1Path = com1.path;
  }
  void TearDown() override {
    // Still positive only if Wait has not collected the child, as after a timeout.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (in >= 0) close(in);
    for (Pty* p : {&com1, &com2}) {
      close(p->master);
      close(p->slave);
    }
    // A test may have taken away write permission, without which files in the directory could not
    // be removed.
    chmod(cwd.c_str(), 0755);
    [[maybe_unused]] int rc = std::system(("rm -rf " + root).c_str());
  }

  void Start(const std::vector<std::string>& args) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fflush(nullptr);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(fds[0], 0);
      close(fds[0]);
      // If the child kept its own copy of the write end, it would never see end of input after
      // CloseKeys.
      close(fds[1]);
      const int out = open((root + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open((root + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(err, 2);
      // Statuses 120 and 121 mark a failed chdir or exec; no test expects them, so such a failure
      // cannot pass for a result of the program.
      if (chdir(cwd.c_str()) != 0) _exit(120);
      setenv("Q93CLCD_VIDEO", "headless", 1);
      setenv("Q93CLCD_COM1", com1Path.c_str(), 1);
      setenv("Q93CLCD_COM2", com2.path.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(Q93CLCD_BIN)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(Q93CLCD_BIN, argv.data());
      _exit(121);
    }
    close(fds[0]);
    in = fds[1];
  }

  void Keys(const std::string& lines) {
    ASSERT_EQ(write(in, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }

  // Forgets what earlier runs left on the lines.
  void Fresh() {
    std::this_thread::sleep_for(20ms);  // bytes of an ended run still on their way
    // Draining before clearing takes away what the terminals still hold; otherwise the next run
    // would seem to have sent it.
    Drain(com1);
    Drain(com2);
    com1.got.clear();
    com2.got.clear();
  }

  void CloseKeys() {
    close(in);
    in = -1;
  }

  // Reads both lines until the condition holds.
  bool Until(const std::function<bool()>& done, Clock::duration limit = 5s) {
    const auto end = Clock::now() + limit;
    for (;;) {
      Drain(com1);
      Drain(com2);
      // Tested after each drain and before the deadline, so the condition is tried at least once,
      // and once more after the last sleep.
      if (done()) return true;
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(5ms);
    }
  }

  // The whole list since the last Fresh must match at one poll; a matching beginning is not
  // enough.
  bool StatusesAre(const Bytes& want) {
    return Until([&] { return Statuses(com1.got) == want; });
  }

  // The exit status, or -1 if the program did not end within the limit
  // (or was killed by a signal).
  int Wait(Clock::duration limit = 10s) {
    const auto end = Clock::now() + limit;
    int status = 0;
    for (;;) {
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) break;
      // Leaves pid set, so that TearDown kills the program that did not end.
      if (Clock::now() >= end) return -1;
      std::this_thread::sleep_for(5ms);
    }
    // The child has been collected and its number may be reused, so TearDown must not signal it.
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Cfg() const { return cwd + "/Q93CLCD.CFG"; }
  std::string Stdout() const { return ReadText(root + "/stdout"); }
  std::string Stderr() const { return ReadText(root + "/stderr"); }

  std::string root, cwd, com1Path;
  Pty com1, com2;
  pid_t pid = -1;
  int in = -1;
};

TEST_F(Shell, BadPortArgument) {
  for (const char* arg : {"0", "3", "-1", "x", "", " +7", "99999999999999999999"}) {
    SCOPED_TRACE(arg);
    Start({arg});
    CloseKeys();
    EXPECT_EQ(Wait(), 1);
    EXPECT_EQ(Stdout(), "\r\nBad parameter ...\n");
    EXPECT_FALSE(ReadBytes(Cfg()).has_value());
  }
  // No run in the loop clears the lines, so this one check covers all the refused arguments.
  Drain(com1);
  Drain(com2);
  EXPECT_TRUE(com1.got.empty());
  EXPECT_TRUE(com2.got.empty());
}

TEST_F(Shell, PortArgumentChoosesTheLine) {
  struct Case {
    std::vector<std::string> args;
    int port;
  };
  const Case cases[] = {
      {{}, 1}, {{"2"}, 2}, {{"1"}, 1}, {{"1abc"}, 1}, {{" 2"}, 2}, {{"2", "x"}, 1}, {{"0", "3"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("none") : c.args[0] + " (" + std::to_string(c.args.size()) + ")");
    Fresh();
    Start(c.args);
    Pty& used = c.port == 1 ? com1 : com2;
    Pty& other = c.port == 1 ? com2 : com1;
    EXPECT_TRUE(Until([&] { return used.got.size() >= 2; }));
    Keys("key Esc\n");
    EXPECT_EQ(Wait(), 0);
    CloseKeys();
    // Until last read this line before the program ended; later bytes would be missed without
    // another read.
    Drain(other);
    EXPECT_EQ(Statuses(used.got).at(0), 0x01);
    EXPECT_TRUE(other.got.empty());
  }
}

TEST_F(Shell, SettingsFileGivesTheSwitchPosition) {
  struct Case {
    const char* name;
    std::optional<Bytes> file;
    uint8_t status;  // of the first full status
    Bytes after;
  };
  // The status is the position plus one: byte 3 gives 0x04. Only the first byte counts, so 2, 7, 7
  // gives 0x03 and is written back as the single byte 2. An empty file or a byte above 4 gives
  // position 0.
  const Case cases[] = {
      {"no file", std::nullopt, 0x01, {0}},  {"byte 3", Bytes{3}, 0x04, {3}},
      {"several bytes", Bytes{2, 7, 7}, 0x03, {2}}, {"empty file", Bytes{}, 0x01, {0}},
      {"byte above 4", Bytes{9}, 0x01, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(Cfg().c_str());
    if (c.file) WriteBytes(Cfg(), *c.file);
    Fresh();
    Start({});
    EXPECT_TRUE(Until([&] { return !Statuses(com1.got).empty(); }));
    Keys("key Esc\n");
    EXPECT_EQ(Wait(), 0);
    CloseKeys();
    EXPECT_EQ(Statuses(com1.got), Bytes{c.status});
    EXPECT_EQ(ReadBytes(Cfg()), c.after);
  }
}

TEST_F(Shell, SettingsFileThatCannotBeWritten) {
  // Cannot be created: exit 0. Closing fails (disk full): exit 255.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int status;
  };
  const Case cases[] = {
      {"a directory in its place", [&] { mkdir(Cfg().c_str(), 0755); }, 0},
      {"a full disk", [&] { symlink("/dev/full", Cfg().c_str()); }, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves a directory, which unlink would not remove; for a link, rm takes the
    // link and not its target.
    [[maybe_unused]] int rc = std::system(("rm -rf " + Cfg()).c_str());
    c.prepare();
    Fresh();
    Start({});
    EXPECT_TRUE(Until([&] { return !Statuses(com1.got).empty(); }));
    Keys("key Right\nkey Esc\n");
    EXPECT_EQ(Wait(), c.status);
    CloseKeys();
  }
  if (geteuid() != 0) {  // the superuser writes anywhere
    [[maybe_unused]] int rc = std::system(("rm -rf " + Cfg()).c_str());
    chmod(cwd.c_str(), 0555);
    Start({});
    Keys("key Esc\n");
    EXPECT_EQ(Wait(), 0);
    CloseKeys();
  }
}

TEST_F(Shell, ArrowsMoveTheSwitchOneKeyPerPass) {
  struct Case {
    std::optional<Bytes> file;
    const char* keys;
    Bytes statuses;  // the full statuses in the order sent
    Bytes after;
  };
  // From position 0 the first row goes 1, 2, 1, 2, 3. With the start-up status in front, each plus
  // one, that makes 1, 2, 3, 2, 3, 4, and 3 is saved.
  const Case cases[] = {
      {std::nullopt, "key Right\nkey Right\nkey Left\nkey Right\nkey Right\n", {1, 2, 3, 2, 3, 4}, {3}},
      {Bytes{4}, "key Right\nkey Left\n", {5, 4}, {3}},     // Right at 4 changes nothing
      {std::nullopt, "key Left\nkey Right\n", {1, 2}, {1}},  // Left at 0 neither
      {std::nullopt, "type MMK\n", {1, 2, 3, 2}, {1}},       // M and K are the arrows' codes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    unlink(Cfg().c_str());
    if (c.file) WriteBytes(Cfg(), *c.file);
    Fresh();
    Start({});
    Keys(c.keys);
    // Esc is sent only once the statuses have come, so the end of the run cannot cut them short.
    EXPECT_TRUE(StatusesAre(c.statuses)) << ::testing::PrintToString(Statuses(com1.got));
    Keys("key Esc\n");
    EXPECT_EQ(Wait(), 0);
    CloseKeys();
    EXPECT_EQ(ReadBytes(Cfg()), c.after);
  }
}

TEST_F(Shell, SnapshotKeys) {
  for (const char* keys : {"key F5\n", "type ?\n"}) {
    SCOPED_TRACE(keys);
    // Removes the picture of the previous run, so that each key has to produce its own.
    unlink((cwd + "/SCR_FF.BMP").c_str());
    Start({});
    Keys(keys);
    Keys("key Esc\n");
    EXPECT_EQ(Wait(), 0);
    CloseKeys();
    const auto bmp = ReadBytes(cwd + "/SCR_FF.BMP");
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->size(), 40790u);
    EXPECT_EQ(bmp->at(0), 'B');
    EXPECT_EQ(bmp->at(1), 'M');
  }
}

TEST_F(Shell, FunctionKeysGoToTheController) {
  Start({});
  // After the start-up reports, F2 held and let go again.
  EXPECT_TRUE(Until([&] { return com1.got.size() >= 10; }));
  Keys("press F2\n");
  EXPECT_TRUE(Until([&] { return com1.got.size() >= 12; }));
  Keys("release F2\nsleep 50\npress F1\n");
  EXPECT_TRUE(Until([&] { return com1.got.size() >= 16; }));
  Keys("key Esc\n");
  EXPECT_EQ(Wait(), 0);
  CloseKeys();
  const std::vector<Bytes> m = Messages(com1.got);
  // The iterators below reach up to the eighth message, so a shorter list must stop the test here.
  ASSERT_GE(m.size(), 8u);
  EXPECT_EQ(std::vector<Bytes>(m.begin() + 5, m.begin() + 8),
            (std::vector<Bytes>{{'l', 3}, {'L', 3}, {'l', 0}}));
}

TEST_F(Shell, SignalsEndWithoutWritingTheSettings) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    // The key moves the switch from 3 to 4, so a file still holding 3 shows that the new position
    // was not saved.
    WriteBytes(Cfg(), {3});
    Fresh();
    Start({});
    Keys("key Right\n");
    CloseKeys();  // end of input: the program runs on
    EXPECT_TRUE(StatusesAre({4, 5}));
    kill(pid, sig);
    // The program has to exit by itself with this status, 143 for SIGTERM; if the signal killed
    // it, Wait would return -1.
    EXPECT_EQ(Wait(), 128 + sig);
    EXPECT_EQ(ReadBytes(Cfg()), Bytes{3});
  }
}

TEST_F(Shell, MissingDeviceAndBadKeyLines) {
  // Must come before Start, which hands the path over in the environment.
  com1Path = root + "/no-such-line";
  Start({});
  // Four lines, the last one empty, of which three are to be reported as ignored.
  Keys("bogus\nkey Up\n\x01\x02junk\n\n");
  // The attempts to open go on about once a second; the reason is told once.
  EXPECT_TRUE(Until([&] { return Count(Stderr(), "cannot open") == 1 && Count(Stderr(), "ignored") == 3; }));
  // Longer than the second between attempts, so a reason told at every attempt would show up as a
  // second count below.
  std::this_thread::sleep_for(1200ms);
  Keys("key Esc\n");
  EXPECT_EQ(Wait(), 0);
  CloseKeys();
  const std::string err = Stderr();
  EXPECT_EQ(Count(err, "cannot open " + com1Path + ": No such file or directory"), 1) << err;
  EXPECT_EQ(Count(err, "ignored"), 3) << err;
}

}  // namespace
