/*
 * Starts the display, then repeats one cycle until Esc or a stop signal: panel, link, screen,
 * presentation and at most one key. Prep comes from the settings file, is changed by the arrow
 * keys and goes into DispPnl on each pass. Shut-down closes things in the reverse order of
 * start-up.
 */
#include "main/mainloop.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "graphics/graphics.h"
#include "graphics/panel.h"
#include "graphics/vga_present.h"
#include "image/image.h"
#include "link/com.h"
#include "link/kbd.h"
#include "link/pc_console.h"
#include "link/pc_stdin.h"
#include "main/fileio.h"
#include "screens/screen.h"

namespace {

std::atomic<int> stopSignal{0};

// Only stores the number, since little else is permitted in a signal handler; the loop sees it at
// its next test.
void OnSignal(int sig) { stopSignal.store(sig, std::memory_order_relaxed); }

// SIGINT, SIGTERM and SIGHUP end the loop; they are let through even if
// the parent left them blocked.
void CatchSignals() {
  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigset_t stops;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(sig, &sa, nullptr);
    sigaddset(&stops, sig);
  }
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

// The port argument: a decimal integer read from the start of the one
// argument (blanks skipped, optional sign, digits; the rest ignored).
bool ParsePort(const char* arg, int16_t& port) {
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it.
  errno = 0;
  const long value = std::strtol(arg, &end, 10);
  // No digits at all leaves end at arg; "2abc" passes as 2, while "3" fails the next test.
  if (end == arg || errno == ERANGE) return false;
  if (value != 1 && value != 2) return false;
  port = static_cast<int16_t>(value);
  return true;
}

}  // namespace

int Q93Main(int argc, char** argv) {
  int16_t port = 1;
  // With no argument, or more than one, port 1 stands.
  if (argc == 2 && !ParsePort(argv[1], port)) {
    std::fputs("\r\nBad parameter ...\n", stdout);
    std::fflush(stdout);
    return 1;
  }

  LoadCfg();
  CatchSignals();

  const int graph = InitGraph();
  if (graph == 1) {
    std::fputs("Malo pameti\n", stdout);
    std::fflush(stdout);
    return 10;
  }
  if (graph == 2) {
    std::fputs("q93clcd: no display to open a window on; set Q93CLCD_VIDEO=headless to run without one\n",
               stderr);
    return 11;
  }

  InitCOM(port);
  InitKbd();
  if (VgaHeadless()) StdinKeysStart();
  InitScr();

  bool running = true;
  while (running && stopSignal.load(std::memory_order_relaxed) == 0) {
    DispPnl(Fn1.load(std::memory_order_relaxed), Fn2.load(std::memory_order_relaxed),
            Fn3.load(std::memory_order_relaxed), Fn4.load(std::memory_order_relaxed), Prep);
    SendSts();
    RecvSts(LEN);
    Screen();
    VgaPresent();
    VgaPump();

    if (KbHit()) {
      uint8_t code = GetCh();
      // An extended key comes as a zero and then its code, so Right is 0, 77.
      if (code == 0) code = GetCh();
      switch (code) {
        case 77:
          // Prep stays within 0 to 4, the range LoadCfg accepts.
          if (Prep < 4) ++Prep;
          break;
        case 75:
          if (Prep > 0) --Prep;
          break;
        case 63:
          SaveBMP();
          break;
        case 27:
          running = false;
          break;
        default:
          break;
      }
    }
  }

  if (VgaHeadless()) StdinKeysStop();
  CloseKbd();
  CloseCOM();
  CloseGraph();
  const int sig = stopSignal.load(std::memory_order_relaxed);
  // A signal exit skips SaveCfg, so changes to Prep are not stored; SIGTERM (15) returns 143.
  if (sig != 0) return 128 + sig;
  // A failed close gives -1, which the mask turns into 255.
  return SaveCfg() & 0xFF;
}
