// q93sim: the controller's side of the serial line, for trying the display
// without a machine. It sends frames of every type with moving data (the
// tour) or plays a recording back, and prints what the display sends.
//
//   q93sim [--link PATH] [--dwell SECONDS] [--replay FILE] [DEVICE]
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/q93sim/line.h"
#include "tools/q93sim/panel.h"
#include "link/recording.h"
#include "tools/q93sim/tour.h"

namespace {

constexpr double FRAME_PERIOD = 1.0 / 15;  // 15 frames a second

// The handler only stores the number; the main loop reads it and does the cleanup outside signal
// context.
volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int sig) { stopSignal = sig; }

void Say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int Usage(const char* why) {
  std::fprintf(stderr, "q93sim: %s\nusage: q93sim [--link PATH] [--dwell SECONDS] [--replay FILE] [DEVICE]\n", why);
  return 2;
}

// Seconds on the steady clock, so that setting the system time cannot disturb frame pacing or the
// replay.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Options {
  std::string link, replay, device;
  double dwell = 3;
};

// 0 ready, else the exit status.
int ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not see it again;
    // false when the option is the last one.
    const auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      std::printf("usage: q93sim [--link PATH] [--dwell SECONDS] [--replay FILE] [DEVICE]\n");
      // Negative because 0 means go on; main turns it into exit status 0.
      return -1;
    } else if (a == "--link") {
      if (!value(o.link) || o.link.empty()) return Usage("--link needs a path");
    } else if (a == "--replay") {
      if (!value(o.replay) || o.replay.empty()) return Usage("--replay needs a file");
    } else if (a == "--dwell") {
      std::string v;
      if (!value(v)) return Usage("--dwell needs a number of seconds");
      char* end = nullptr;
      // strtod reports overflow only through errno, so it must be cleared first. The end checks
      // refuse an empty value and trailing text such as "3s", and the negated range also refuses
      // NaN, for which every comparison is false.
      errno = 0;
      o.dwell = std::strtod(v.c_str(), &end);
      if (errno != 0 || end == v.c_str() || *end != 0 || !(o.dwell >= 0.1 && o.dwell <= 3600))
        return Usage(("--dwell takes seconds from 0.1 to 3600, not '" + v + "'").c_str());
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage(("unknown option '" + a + "'").c_str());
    } else if (o.device.empty()) {
      o.device = a;
    } else {
      return Usage(("more than one device: '" + o.device + "' and '" + a + "'").c_str());
    }
  }
  // Checked after the loop, so the order of the arguments does not matter.
  if (!o.link.empty() && !o.device.empty()) return Usage("--link names the pseudo-terminal: give no DEVICE with it");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (const int rc = ParseArgs(argc, argv, opt)) return rc < 0 ? 0 : rc;

  // The recording first: a bad one stops us before any line is opened.
  std::vector<uint8_t> recording;
  std::vector<RecRecord> records;
  if (!opt.replay.empty()) {
    std::ifstream in(opt.replay, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "q93sim: cannot open the recording %s: %s\n", opt.replay.c_str(), std::strerror(errno));
      return 1;
    }
    recording.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string err;
    if (!RecParse(recording, records, err)) {
      std::fprintf(stderr, "q93sim: bad recording %s: %s\n", opt.replay.c_str(), err.c_str());
      return 1;
    }
  }

  // The handlers stand before the line and its link exist: from then on a
  // stop request always ends the run in order and removes the link.
  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigset_t stops;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(sig, &sa, nullptr);
    sigaddset(&stops, sig);
  }
  // Outside the wait the stop signals stay blocked; the wait lets them in
  // (ppoll), so one that comes at any moment ends the very next wait.
  sigset_t waitMask;
  sigprocmask(SIG_BLOCK, &stops, &waitMask);
  // The saved mask may already block these signals if the parent process did; they are taken out
  // so that ppoll can be interrupted.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigdelset(&waitMask, sig);
  // With SIGPIPE ignored, a closed reader of stdout makes the output fail instead of killing the
  // process before the link is removed.
  std::signal(SIGPIPE, SIG_IGN);

  std::string err, slave;
  const bool pty = opt.device.empty();
  const int fd = pty ? LineOpenPty(slave, err) : LineOpenDevice(opt.device, err);
  if (fd < 0) {
    std::fprintf(stderr, "q93sim: %s\n", err.c_str());
    return 1;
  }
  if (!opt.link.empty()) {
    // symlink fails on an existing name, so a link left by an earlier run goes first; ENOENT only
    // means there was none.
    if ((unlink(opt.link.c_str()) != 0 && errno != ENOENT) || symlink(slave.c_str(), opt.link.c_str()) != 0) {
      std::fprintf(stderr, "q93sim: cannot make %s a link to %s: %s\n", opt.link.c_str(), slave.c_str(),
                   std::strerror(errno));
      close(fd);
      return 1;
    }
  }
  // Must come before the first output to stdout, which is the Say below.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Say(pty ? slave : opt.device);


  const bool replay = !opt.replay.empty();
  if (replay) {
    // Record times are in microseconds: a last record at 2500000 gives 2.5 s.
    const double length = records.empty() ? 0 : static_cast<double>(records.back().us) / 1e6;
    char line[160];
    std::snprintf(line, sizeof line, "> replay of %s: %zu records, %.1f s%s", opt.replay.c_str(), records.size(),
                  length, pty ? ", starting when the display opens the line" : "");
    Say(line);
  }

  const double start = Now();
  if (!replay) TourStart(opt.dwell, start);
  double nextFrame = start;
  // Negative means not yet: no display seen so far, and the last record not yet passed.
  double replayStart = -1, finished = -1;
  std::size_t nextRecord = 0;
  // Starting as false makes a device count as newly connected in the first pass; only a
  // pseudo-terminal announces the change.
  bool connected = false;
  int rc = 0;

  while (stopSignal == 0) {
    const double now = Now();
    const bool nowConnected = LineConnected(fd, pty);
    if (nowConnected != connected) {
      connected = nowConnected;
      if (pty) Say(connected ? "> the display opened the line" : "> the display closed the line");
      // Frames the display did not read and half a message from it belong to the old session; both
      // are dropped so that the next one starts clean.
      if (!connected) {
        LineFlush(fd);
        PanelReset();
      }
    }

    // At most 50 ms between passes, since the display opening the pseudo-terminal does not end the
    // wait; only LineConnected notices it.
    double wake = now + 0.05;
    if (replay) {
      // Set once, at the first connection; closing and reopening the line does not restart the
      // replay.
      if (connected && replayStart < 0) replayStart = now;
      if (replayStart >= 0) {
        // Sends everything due by now, so records that fell due during one wait go out together.
        // While the line is closed they are passed over unsent, which keeps the replay on its own
        // clock.
        while (nextRecord < records.size() &&
               static_cast<double>(records[nextRecord].us) / 1e6 <= now - replayStart) {
          if (connected) LineWrite(fd, records[nextRecord].bytes);
          ++nextRecord;
        }
        if (nextRecord == records.size()) {
          // Linger a moment so that the last bytes are read before the
          // line closes.
          if (finished < 0) {
            finished = now;
            Say("> replay finished");
          }
          if (now - finished >= 1.0) break;
        } else {
          wake = std::min(wake, replayStart + static_cast<double>(records[nextRecord].us) / 1e6);
        }
      }
    } else {
      if (const std::string line = TourUpdate(now); !line.empty()) Say(line);
      if (now >= nextFrame) {
        if (TourSending() && connected) LineWrite(fd, TourFrame());
        // Counted from the planned time, not from now, so that late wakes do not lower the average
        // rate.
        nextFrame += FRAME_PERIOD;
        if (nextFrame < now - 1) nextFrame = now + FRAME_PERIOD;  // fell behind: no burst
      }
      wake = std::min(wake, nextFrame);
    }

    // Reads the clock again because the work above took time; a wake already past gives 0, as
    // ppoll refuses a negative time.
    const double wait = std::max(0.0, wake - Now());
    const timespec ts{static_cast<time_t>(wait), static_cast<long>((wait - static_cast<double>(static_cast<time_t>(wait))) * 1e9)};
    pollfd p{fd, POLLIN, 0};
    // A pseudo-terminal whose other side is closed reports POLLHUP at once, which would turn the
    // loop into a busy one; until it is opened this is a plain sleep.
    const int ready = connected ? ppoll(&p, 1, &ts, &waitMask) : ppoll(nullptr, 0, &ts, &waitMask);
    // EINTR is a signal coming in; the loop condition then sees stopSignal.
    if (ready < 0 && errno != EINTR) {
      std::fprintf(stderr, "q93sim: waiting for the line: %s\n", std::strerror(errno));
      rc = 1;
      break;
    }
    if (ready > 0 && (p.revents & POLLIN)) {
      uint8_t buf[256];
      const ssize_t n = read(fd, buf, sizeof buf);
      // A failed read gives -1 and the loop does nothing.
      for (ssize_t i = 0; i < n; ++i) {
        const PanelMsg m = PanelFeed(buf[i]);
        if (m.kind == PanelKind::None) continue;
        Say(PanelText(m));
        // In a replay the display's messages are printed but steer nothing, as the tour was never
        // started.
        if (replay) continue;
        std::string line;
        if (m.kind == PanelKind::Status) line = TourSwitch(m.prep, Now());
        // Only the press acts; the release is just printed.
        if (m.kind == PanelKind::Key && m.down) line = TourKey(m.fkey, Now());
        if (!line.empty()) Say(line);
      }
    } else if (ready > 0 && (p.revents & (POLLHUP | POLLERR)) && !pty) {
      std::fprintf(stderr, "q93sim: the line %s went away\n", opt.device.c_str());
      rc = 1;
      break;
    }
  }

  // Every way out of the loop comes through here, errors included, so the link does not outlive
  // the run.
  if (!opt.link.empty()) unlink(opt.link.c_str());
  close(fd);
  return rc;
}
