// The controller simulator, run as a program: frames on its pseudo-terminal,
// what it prints, its errors, the replay of a recording.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "link/recording.h"

#ifndef Q93SIM_BIN
#define Q93SIM_BIN ""
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One running simulator with the read ends of its two pipes. There is no destructor: Finish or
// Fails must reap the process and close both ends.
struct Sim {
  pid_t pid = -1;
  int out = -1, err = -1;
  std::string text;  // stdout so far
};

Sim Start(std::vector<std::string> args) {
  Sim s;
  int o[2], e[2];
  EXPECT_EQ(pipe(o), 0);
  EXPECT_EQ(pipe(e), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // These run in the child in the order added: the write ends become descriptors 1 and 2, then its
  // copies of the read ends go.
  posix_spawn_file_actions_adddup2(&fa, o[1], 1);
  posix_spawn_file_actions_adddup2(&fa, e[1], 2);
  posix_spawn_file_actions_addclose(&fa, o[0]);
  posix_spawn_file_actions_addclose(&fa, e[0]);
  // The insert moves the strings, so it has to come before any pointer to them is taken.
  args.insert(args.begin(), Q93SIM_BIN);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  EXPECT_EQ(posix_spawn(&s.pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  // While the parent holds a write end, the pipe never reaches end of file and ReadAll would hang.
  close(o[1]);
  close(e[1]);
  s.out = o[0];
  s.err = e[0];
  return s;
}

// Reads stdout until it holds `want` or the time runs out.
bool WaitFor(Sim& s, const std::string& want, int ms = 3000) {
  // The deadline is fixed once, so output that trickles in without the wanted text cannot stretch
  // the wait.
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  // The search covers all output so far: a text that came earlier matches at once, and one split
  // over two reads is still found.
  while (s.text.find(want) == std::string::npos) {
    const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (left <= 0) return false;
    pollfd p{s.out, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) return false;
    char buf[512];
    const ssize_t n = read(s.out, buf, sizeof buf);
    if (n <= 0) return false;
    s.text.append(buf, static_cast<size_t>(n));
  }
  return true;
}

std::string ReadAll(int fd) {
  std::string t;
  char buf[512];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) t.append(buf, static_cast<size_t>(n));
  return t;
}

// Collects the rest of stdout in s.text for later checks. With stop false it sends no signal and
// waits for the simulator to exit by itself. Death by a signal gives 128 plus its number: an
// unhandled SIGTERM would be 143, so a test that expects 0 needs the simulator to catch it and
// exit normally.
int Finish(Sim& s, bool stop = true) {
  if (stop) kill(s.pid, SIGTERM);
  int status = 0;
  waitpid(s.pid, &status, 0);
  s.text += ReadAll(s.out);
  close(s.out);
  close(s.err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Exit status and stderr of a run that ends by itself.
std::pair<int, std::string> Fails(std::vector<std::string> args) {
  Sim s = Start(std::move(args));
  int status = 0;
  waitpid(s.pid, &status, 0);
  std::string e = ReadAll(s.err);
  close(s.out);
  close(s.err);
  // No exit status equals -1, so a crash cannot pass for an expected error.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, e};
}

// The pty path: the first line the simulator prints.
std::string Path(Sim& s) {
  if (!WaitFor(s, "\n")) return {};
  return s.text.substr(0, s.text.find('\n'));
}

// Collects whatever arrives during ms milliseconds; line ends play no part. The 20 ms poll keeps
// the overrun past the deadline small.
std::vector<uint8_t> ReadLine(int fd, int ms) {
  std::vector<uint8_t> got;
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) {
      uint8_t buf[4096];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n > 0) got.insert(got.end(), buf, buf + n);
    }
  }
  return got;
}

// On the wire: 0xAA, type, payload length, payload, and a checksum that brings the sum of all
// bytes to a multiple of 256. The 'Y' frame of the replay test sums to 170 + 89 + 8 + 245 = 512.
struct Frame {
  uint8_t type;
  std::vector<uint8_t> payload;
  bool sumOk;
};

// Splits the stream into frames; the stream starts at a frame and has no
// bytes between frames. A frame cut at the end is left out.
std::vector<Frame> Frames(const std::vector<uint8_t>& b, bool& clean) {
  std::vector<Frame> f;
  clean = true;
  size_t i = 0;
  while (i + 3 <= b.size()) {
    if (b[i] != 0xAA) {
      clean = false;
      ++i;
      continue;
    }
    const size_t n = b[i + 2];
    // Three bytes of head and one of checksum surround the payload: n = 8 makes a frame of 12.
    if (i + n + 4 > b.size()) break;
    unsigned sum = 0;
    for (size_t k = i; k < i + n + 4; ++k) sum += b[k];
    f.push_back({b[i + 1], {b.begin() + static_cast<long>(i) + 3, b.begin() + static_cast<long>(i + 3 + n)},
                 sum % 256 == 0});
    i += n + 4;
  }
  return f;
}

// Screen id: DATA3 byte 36, behind the frame type's own block.
int ScreenId(const Frame& f) {
  // The id is at payload index 111 of 164 bytes in a 'V' frame, and at 88 of 141 in the others. A
  // 'Y' frame has 8 bytes, so it gives -1 without being indexed.
  const size_t at = f.type == 'V' ? 75 : 52;
  return f.type == 'Y' ? -1 : f.payload[at + 36];
}

TEST(Q93Sim, TourSendsGoodFramesAndFollowsTheSwitch) {
  Sim s = Start({"--dwell", "0.3"});
  const std::string path = Path(s);
  ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << s.text;
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);

  const auto stream = ReadLine(fd, 2500);
  bool clean = false;
  const auto frames = Frames(stream, clean);
  EXPECT_TRUE(clean);
  // 2.5 seconds at that rate give about 37 frames; the bounds leave room for timing.
  EXPECT_GE(frames.size(), 25u);  // about 15 a second
  EXPECT_LE(frames.size(), 60u);
  std::set<uint8_t> types;
  std::set<int> ids;
  for (const auto& f : frames) {
    EXPECT_TRUE(f.sumOk);
    types.insert(f.type);
    const size_t len = f.type == 'V' ? 164 : f.type == 'Y' ? 8 : 141;
    // This must stop the test on a wrong length, since ScreenId indexes the payload unchecked.
    ASSERT_EQ(f.payload.size(), len) << f.type;
    ids.insert(ScreenId(f));
  }
  EXPECT_EQ(types, (std::set<uint8_t>{'U', 'V', 'W', 'X', 'Y'}));
  ids.erase(-1);
  EXPECT_GE(ids.size(), 5u);

  // Switch position 3 (status byte 4) and F2 held: the single cycles.
  const uint8_t status[] = {0x0F, 0x24, 'l', 3};
  ASSERT_EQ(write(fd, status, sizeof status), 4);
  EXPECT_TRUE(WaitFor(s, "< status 0x0F 0x24: switch 3, keys held: F2")) << s.text;
  EXPECT_TRUE(WaitFor(s, "< key 'l' 3: F2 pressed")) << s.text;
  ReadLine(fd, 200);  // frames sent before the switch
  std::set<int> after;
  for (const auto& f : Frames(ReadLine(fd, 1500), clean))
    if (f.type != 'Y') after.insert(ScreenId(f));
  // With no frames the loop below would pass without checking anything.
  EXPECT_FALSE(after.empty());
  for (int id : after) EXPECT_TRUE(id == 28 || id == 21 || id == 31 || id == 6) << id;
  close(fd);
  EXPECT_EQ(Finish(s), 0);
}

TEST(Q93Sim, LinkIsMadeAndRemoved) {
  const std::string link = testing::TempDir() + "q93sim_link";
  { std::ofstream(link) << "old"; }  // replaced
  Sim s = Start({"--link", link});
  const std::string path = Path(s);
  char target[256] = {};
  // readlink writes no terminator; the zeroed buffer and the size less one provide it.
  ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(path, target);
  EXPECT_EQ(Finish(s), 0);
  struct stat st;
  // lstat looks at the link itself; stat would also fail on a link left behind whose terminal is
  // gone.
  EXPECT_NE(lstat(link.c_str(), &st), 0);
}

TEST(Q93Sim, ReplayPlaysTheRecordingWithItsTiming) {
  const std::string file = testing::TempDir() + "q93sim_rec";
  const std::vector<std::pair<uint64_t, std::vector<uint8_t>>> recs = {
      {0, {0xAA, 'Y', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0xF5}}, {150000, {1, 2, 3}}, {400000, {0xAA, 0x0D, 0x0A, 9}}};
  {
    std::ofstream out(file, std::ios::binary);
    out << REC_HEADER;
    for (const auto& [us, bytes] : recs) {
      uint8_t head[REC_HEAD];
      RecHead(head, us, static_cast<uint16_t>(bytes.size()));
      out.write(reinterpret_cast<const char*>(head), REC_HEAD);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    uint8_t head[REC_HEAD];
    // The head announces 50 bytes but 3 follow.
    RecHead(head, 500000, 50);  // cut short: ignored
    out.write(reinterpret_cast<const char*>(head), REC_HEAD);
    out << "xyz";
  }
  Sim s = Start({"--replay", file});
  const std::string path = Path(s);
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  const auto t0 = Clock::now();
  std::vector<uint8_t> want, got;
  for (const auto& r : recs) want.insert(want.end(), r.second.begin(), r.second.end());
  double lastAt = 0;
  while (got.size() < want.size() && Clock::now() - t0 < std::chrono::seconds(3)) {
    const auto part = ReadLine(fd, 20);
    if (!part.empty()) lastAt = std::chrono::duration<double>(Clock::now() - t0).count();
    got.insert(got.end(), part.begin(), part.end());
  }
  EXPECT_EQ(got, want);
  // The last record is due at 0.4 s. Bytes sent without regard to their times would all arrive
  // near 0; the slack allows for a replay that began before t0.
  EXPECT_GE(lastAt, 0.35);
  EXPECT_LT(lastAt, 1.5);
  // No signal here: the simulator has to exit by itself after the last record.
  EXPECT_EQ(Finish(s, false), 0);
  EXPECT_NE(s.text.find("> replay of"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("3 records"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("> replay finished"), std::string::npos) << s.text;
  close(fd);
}

TEST(Q93Sim, ErrorsGoToStderrWithAStatus) {
  const std::string noHeader = testing::TempDir() + "q93sim_bad1";
  { std::ofstream(noHeader) << "Q93REC 2\n"; }
  const std::string backwards = testing::TempDir() + "q93sim_bad2";
  {
    std::ofstream out(backwards, std::ios::binary);
    out << REC_HEADER;
    uint8_t head[REC_HEAD];
    // Empty records, so the step back from 1000 to 999 microseconds is all that is wrong.
    RecHead(head, 1000, 0);
    out.write(reinterpret_cast<const char*>(head), REC_HEAD);
    RecHead(head, 999, 0);
    out.write(reinterpret_cast<const char*>(head), REC_HEAD);
  }
  // Mistakes on the command line exit with 2; a device or recording that cannot be used exits with
  // 1.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"--dwell", "soon"}, 2, "--dwell"},
      {{"--dwell"}, 2, "--dwell needs"},
      {{"--link"}, 2, "--link needs"},
      {{"/dev/a", "/dev/b"}, 2, "more than one device"},
      {{"/nonexistent/ttyQ"}, 1, "cannot open /nonexistent/ttyQ"},
      {{"--replay", noHeader}, 1, "bad recording"},
      {{"--replay", backwards}, 1, "goes back in time"},
      {{"--replay", "/nonexistent/rec"}, 1, "cannot open the recording"},
  };
  for (const auto& c : cases) {
    const auto [status, err] = Fails(c.args);
    EXPECT_EQ(status, c.status) << c.args[0];
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

}  // namespace
