// Running the built programs from a test: the display headless in a working
// directory of its own with keys on a pipe to its standard input, the
// controller simulator, pseudo-terminal lines, snapshot pictures read back
// by screen pixel, frames built with their checksums, waiting with deadlines.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef Q93SIM_BIN
#define Q93SIM_BIN ""
#endif

namespace q93test {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Polls the condition every few milliseconds until it holds or the time is up.
inline bool Until(const std::function<bool()>& done, Clock::duration limit,
                  Clock::duration every = 10ms) {
  const auto end = Clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(every);
  }
}

// ---- files -------------------------------------------------------------

inline std::optional<Bytes> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path) {
  const auto b = ReadFile(path);
  return b ? std::string(b->begin(), b->end()) : std::string();
}

inline void WriteFile(const std::string& path, const Bytes& b) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline bool Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

// A fresh directory under /tmp, removed with everything in it at the end.
struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/q93e2eXXXXXX";
    if (mkdtemp(tmpl) != nullptr) path = tmpl;
  }
  ~TempDir() {
    if (path.empty()) return;
    [[maybe_unused]] const int rc = std::system(("chmod -R u+rwx " + path + " 2>/dev/null; rm -rf " + path).c_str());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// ---- the line ----------------------------------------------------------

// A pseudo-terminal pair, raw; the test keeps the controlling side (master,
// non-blocking) and holds the display's side open too, so that nothing is
// lost before the display opens it.
struct Pty {
  int master = -1, slave = -1;
  std::string path;
  Bytes got;                           // everything read from the master so far
  std::vector<Clock::time_point> at;   // arrival time of each byte of got

  Pty() {
    std::array<char, 256> name{};
    if (openpty(&master, &slave, name.data(), nullptr, nullptr) != 0) return;
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    path = name.data();
  }
  ~Pty() { Close(); }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  void Close() {
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    master = slave = -1;
  }

  // Everything waiting on the master into got.
  void Drain() {
    if (master < 0) return;
    std::array<uint8_t, 4096> buf{};
    for (;;) {
      const ssize_t n = ::read(master, buf.data(), buf.size());
      if (n <= 0) return;
      const auto now = Clock::now();
      got.insert(got.end(), buf.begin(), buf.begin() + n);
      at.insert(at.end(), static_cast<std::size_t>(n), now);
    }
  }

  // Writes all bytes, waiting for room as long as it takes.
  bool Write(std::span<const uint8_t> b) {
    std::size_t done = 0;
    while (done < b.size()) {
      const ssize_t n = ::write(master, b.data() + done, b.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      pollfd p{master, POLLOUT, 0};
      ::poll(&p, 1, 10);
    }
    return true;
  }
};

// ---- frames ------------------------------------------------------------

inline constexpr std::array<std::size_t, 6> LEN_ = {52, 75, 89, 52, 52, 8};
inline constexpr std::size_t D3_MSG = 35, D3_SCREEN = 36;

// 0xAA, type, length, payload, checksum: all bytes sum to 0 modulo 256.
inline Bytes Frame(uint8_t type, std::span<const uint8_t> payload) {
  Bytes f(payload.size() + 3);
  f[0] = 0xAA;
  f[1] = type;
  f[2] = static_cast<uint8_t>(payload.size());
  std::copy(payload.begin(), payload.end(), f.begin() + 3);
  uint8_t sum = 0;
  for (uint8_t b : f) sum = static_cast<uint8_t>(sum + b);
  f.push_back(static_cast<uint8_t>(0x100 - sum));
  return f;
}

// A 'V' frame: DATA2 (75 bytes, fill) and DATA3 (89 bytes) with this screen
// id and message code.
inline Bytes ScreenFrame(uint8_t screen, uint8_t message = 0, uint8_t fill = 0) {
  Bytes p(75 + 89, fill);
  std::fill(p.begin() + 75, p.end(), 0);
  p[75 + D3_SCREEN] = screen;
  p[75 + D3_MSG] = message;
  return Frame('V', p);
}

// The second bytes of the full-status messages (0x0F xx), walking the
// stream two bytes at a time, with the arrival time of each.
struct Status {
  uint8_t value;
  Clock::time_point at;
};
inline std::vector<Status> Statuses(const Pty& p) {
  std::vector<Status> s;
  for (std::size_t i = 0; i + 1 < p.got.size(); i += 2)
    if (p.got[i] == 0x0F) s.push_back({p.got[i + 1], p.at[i + 1]});
  return s;
}

// ---- recordings --------------------------------------------------------

inline constexpr std::string_view REC_MAGIC = "Q93REC 1\n";

struct Recorded {
  bool header = false;
  bool ordered = true;         // times never decrease
  std::size_t rest = 0;        // bytes after the last complete record
  std::vector<uint64_t> us;    // time of each complete record
  Bytes stream;                // the bytes of all complete records, in order
};

inline Recorded ParseRecording(const Bytes& f) {
  Recorded r;
  if (f.size() < REC_MAGIC.size() || std::string_view(reinterpret_cast<const char*>(f.data()), REC_MAGIC.size()) != REC_MAGIC)
    return r;
  r.header = true;
  std::size_t at = REC_MAGIC.size();
  while (f.size() - at >= 10) {
    uint64_t t = 0;
    for (int i = 7; i >= 0; --i) t = t << 8 | f[at + static_cast<std::size_t>(i)];
    const std::size_t n = f[at + 8] | static_cast<std::size_t>(f[at + 9]) << 8;
    if (f.size() - at - 10 < n) break;
    if (!r.us.empty() && t < r.us.back()) r.ordered = false;
    r.us.push_back(t);
    r.stream.insert(r.stream.end(), f.begin() + static_cast<std::ptrdiff_t>(at + 10),
                    f.begin() + static_cast<std::ptrdiff_t>(at + 10 + n));
    at += 10 + n;
  }
  r.rest = f.size() - at;
  return r;
}

// Good frames in a byte stream, found as the receiver finds them (bytes
// outside frames skipped); their screen ids in order, 'Y' frames left out.
// skipped counts the bytes outside good frames.
inline std::vector<uint8_t> FrameScreens(const Bytes& s, std::size_t* good = nullptr, std::size_t* skipped = nullptr) {
  std::vector<uint8_t> ids;
  std::size_t n = 0, other = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (i + 3 >= s.size() || s[i] != 0xAA || s[i + 1] < 'U' || s[i + 1] > 'Y' || i + 4 + s[i + 2] > s.size()) {
      ++i;
      ++other;
      continue;
    }
    const std::size_t len = s[i + 2];
    uint8_t sum = 0;
    for (std::size_t k = 0; k < len + 4; ++k) sum = static_cast<uint8_t>(sum + s[i + k]);
    if (sum != 0) {
      ++i;
      ++other;
      continue;
    }
    ++n;
    const uint8_t type = s[i + 1];
    const std::size_t d3 = type == 'V' ? 75 : 52;
    if (type != 'Y' && len > d3 + D3_SCREEN) ids.push_back(s[i + 3 + d3 + D3_SCREEN]);
    i += len + 4;
  }
  if (good != nullptr) *good = n;
  if (skipped != nullptr) *skipped = other;
  return ids;
}

// ---- snapshots ---------------------------------------------------------

inline constexpr std::size_t BMP_SIZE = 40790;

inline std::string SnapName(uint8_t screen) {
  std::array<char, 16> n{};
  std::snprintf(n.data(), n.size(), "SCR_%02X.BMP", screen);
  return n.data();
}

// Empty when the file has the fixed header of a snapshot, else what is wrong.
inline std::string BmpHeaderFault(const Bytes& b) {
  if (b.size() != BMP_SIZE) return "size " + std::to_string(b.size());
  auto u32 = [&](std::size_t at) {
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
  };
  auto u16 = [&](std::size_t at) { return static_cast<uint32_t>(b[at] | b[at + 1] << 8); };
  struct Field {
    std::size_t at, size;
    uint32_t want;
  };
  constexpr Field fields[] = {{0, 2, 0x4D42}, {2, 4, 40790}, {6, 2, 0},   {8, 2, 0},     {10, 4, 118},
                              {14, 4, 40},    {18, 4, 328},  {22, 4, 248}, {26, 2, 1},    {28, 2, 4},
                              {30, 4, 0},     {34, 4, 40672}, {38, 4, 3780}, {42, 4, 3780}, {46, 4, 0},
                              {50, 4, 0}};
  for (const Field& f : fields) {
    const uint32_t got = f.size == 2 ? u16(f.at) : u32(f.at);
    if (got != f.want) return "header byte " + std::to_string(f.at) + ": " + std::to_string(got);
  }
  for (std::size_t i = 0; i < 16; ++i)
    if (b[54 + 4 * i + 3] != 0) return "colour table entry " + std::to_string(i);
  return {};
}

// The colour index of the visible picture's pixel (x, y), x 12..339 and
// y 116..363, from a snapshot file.
inline uint8_t SnapPixel(const Bytes& b, int x, int y) {
  const std::size_t row = static_cast<std::size_t>(363 - y);
  const uint8_t v = b.at(118 + row * 164 + static_cast<std::size_t>(x - 12) / 2);
  return (x % 2 == 0) ? static_cast<uint8_t>(v >> 4) : static_cast<uint8_t>(v & 0x0F);
}

// Canvas pixel (x, y), 0..319 and 0..239, of a snapshot.
inline uint8_t CanvasPixel(const Bytes& b, int x, int y) { return SnapPixel(b, x + 16, y + 120); }

// Pixels of the canvas where two snapshots differ.
inline int CanvasDiff(const Bytes& a, const Bytes& b) {
  int n = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) n += CanvasPixel(a, x, y) != CanvasPixel(b, x, y);
  return n;
}

// The message field (canvas 10..260, 205..228) holds the lost-link text:
// cyan (7) everywhere but black (0) text on the small font's 12 rows from
// row 210, centred on column 135.
inline bool ShowsLostLink(const Bytes& b, std::string* why = nullptr) {
  int black = 0, left = 999, right = -1;
  for (int y = 205; y <= 228; ++y)
    for (int x = 10; x <= 260; ++x) {
      const uint8_t c = CanvasPixel(b, x, y);
      if (c == 7) continue;
      if (c != 0 || y < 210 || y > 221) {
        if (why) *why = "colour " + std::to_string(c) + " at canvas (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return false;
      }
      ++black;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  if (black < 100) {
    if (why) *why = std::to_string(black) + " text pixels";
    return false;
  }
  // Centred: the middle of the text within a few pixels of column 135.
  if (std::abs(left + right - 2 * 135) > 6) {
    if (why) *why = "text from " + std::to_string(left) + " to " + std::to_string(right);
    return false;
  }
  return true;
}

// ---- processes ---------------------------------------------------------

// A program run with its own environment additions, working directory,
// keys on a pipe to its standard input and its output into files.
struct Proc {
  pid_t pid = -1;
  int in = -1;       // its standard input
  int out = -1;      // its standard output, when piped
  std::string outText;
  std::string outFile, errFile;
  int status = -1;   // exit status once ended (128 + signal for a signal)

  Proc() = default;
  Proc(const Proc&) = delete;
  Proc& operator=(const Proc&) = delete;
  ~Proc() {
    Kill(SIGKILL);
    Wait(5s);
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
  }

  // Starts bin with args; env entries "NAME=value" come on top of ours.
  // Standard output goes to a pipe (pipeOut) or to logDir/<tag>.out.
  bool Start(const std::string& bin, const std::vector<std::string>& args, const std::vector<std::string>& env,
             const std::string& cwd, const std::string& logDir, const std::string& tag, bool pipeOut = false) {
    int keys[2], o[2] = {-1, -1};
    if (::pipe2(keys, O_CLOEXEC) != 0) return false;
    if (pipeOut && ::pipe2(o, O_CLOEXEC) != 0) return false;
    outFile = logDir + "/" + tag + ".out";
    errFile = logDir + "/" + tag + ".err";
    // Everything the child needs, made before the fork.
    std::vector<std::string> envs;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string s = *e;
      bool replaced = false;
      for (const std::string& add : env)
        if (s.compare(0, add.find('=') + 1, add, 0, add.find('=') + 1) == 0) replaced = true;
      if (!replaced) envs.push_back(s);
    }
    envs.insert(envs.end(), env.begin(), env.end());
    std::vector<char*> envp, argv{const_cast<char*>(bin.c_str())};
    for (std::string& s : envs) envp.push_back(s.data());
    envp.push_back(nullptr);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int outFd = pipeOut ? o[1] : ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::fflush(nullptr);
    pid = ::fork();
    if (pid == 0) {
      ::dup2(keys[0], 0);
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) _exit(120);
      ::execve(argv[0], argv.data(), envp.data());
      _exit(121);
    }
    ::close(keys[0]);
    ::close(outFd);
    ::close(errFd);
    in = keys[1];
    if (pipeOut) {
      out = o[0];
      fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
    }
    return pid > 0;
  }

  // Key command lines for the display.
  bool Keys(const std::string& lines) const {
    return in >= 0 && ::write(in, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
  }

  // What arrived on the standard-output pipe so far.
  const std::string& Out() {
    if (out < 0) return outText;
    std::array<char, 4096> buf{};
    ssize_t n;
    while ((n = ::read(out, buf.data(), buf.size())) > 0) outText.append(buf.data(), static_cast<std::size_t>(n));
    return outText;
  }
  bool OutHas(const std::string& what, Clock::duration limit) {
    return Until([&] { return Out().find(what) != std::string::npos; }, limit, 5ms);
  }
  std::string Err() const { return ReadText(errFile); }

  bool Running() {
    if (pid <= 0) return false;
    int st = 0;
    const pid_t r = ::waitpid(pid, &st, WNOHANG);
    if (r != pid) return true;
    status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    pid = -1;
    return false;
  }
  // The exit status, or -1 if still running when the time is up.
  int Wait(Clock::duration limit) {
    if (pid <= 0) return status;
    Until([&] { return !Running(); }, limit, 5ms);
    return pid > 0 ? -1 : status;
  }
  void Kill(int sig) const {
    if (pid > 0) ::kill(pid, sig);
  }

  // Resident memory in kB from /proc, -1 if not to be read.
  long RssKb() const {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
      if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
  }
};

// The display, headless, on the line at com1, in cwd.
inline bool StartDisplay(Proc& p, const TempDir& dir, const std::string& cwd, const std::string& com1,
                         std::vector<std::string> env = {}) {
  env.push_back("Q93CLCD_VIDEO=headless");
  env.push_back("Q93CLCD_COM1=" + com1);
  return p.Start(Q93CLCD_BIN, {}, env, cwd, dir.path, "q93clcd");
}

// The simulator on a pseudo-terminal of its own; returns the path of the
// display's side (the first line it prints), empty on failure.
inline std::string StartSim(Proc& p, const TempDir& dir, std::vector<std::string> args, const std::string& tag = "q93sim") {
  if (!p.Start(Q93SIM_BIN, args, {}, dir.path, dir.path, tag, true)) return {};
  if (!p.OutHas("\n", 5s)) return {};
  return p.Out().substr(0, p.Out().find('\n'));
}

// Asks the display for a snapshot and waits for the file of this screen
// to be there whole; its contents, or nothing when the time is up. An old
// file of that name is removed first.
inline std::optional<Bytes> Snap(const Proc& display, const std::string& cwd, uint8_t screen,
                                 Clock::duration limit = 2s) {
  const std::string path = cwd + "/" + SnapName(screen);
  ::unlink(path.c_str());
  display.Keys("key F5\n");
  std::optional<Bytes> got;
  Until([&] {
    got = ReadFile(path);
    return got && got->size() == BMP_SIZE;
  }, limit, 5ms);
  if (!got || got->size() != BMP_SIZE) return std::nullopt;
  return got;
}

// Asks for a snapshot of whatever screen is shown: every snapshot file is
// removed first, then F5; the screen id of the file that comes and its
// contents, or nothing when the time is up.
inline std::optional<std::pair<uint8_t, Bytes>> SnapAny(const Proc& display, const std::string& cwd,
                                                        Clock::duration limit = 2s) {
  for (int id = 0; id < 256; ++id) ::unlink((cwd + "/" + SnapName(static_cast<uint8_t>(id))).c_str());
  display.Keys("key F5\n");
  std::optional<std::pair<uint8_t, Bytes>> got;
  Until([&] {
    for (int id = 0; id < 256 && !got; ++id) {
      auto b = ReadFile(cwd + "/" + SnapName(static_cast<uint8_t>(id)));
      if (b && b->size() == BMP_SIZE) got = std::pair{static_cast<uint8_t>(id), *b};
    }
    return got.has_value();
  }, limit, 5ms);
  return got;
}

}  // namespace q93test
