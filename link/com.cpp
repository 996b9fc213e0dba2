// COM: the receive step, the tick step and the frame dispatch with the
// link watchdog. Com and Tick run on the link thread, one at a time, each
// holding ComLock; RecvSts takes ComLock for its copy in the main loop.
#include "link/com.h"

#include <algorithm>

#include "image/image.h"
#include "link/pc_serial.h"

// Port settings of the line in use.
uint16_t comport = 0;  // I/O base of the UART: 0x3F8 port 1, 0x2F8 port 2
uint8_t irqmask = 0;   // the line's bit in the interrupt mask
uint8_t comvec = 0;    // the line's interrupt vector

uint16_t rxstate = 0;
uint8_t rxsum = 0, rxtype = 0, rxlen = 0, rxcnt = 0, rxtmr = 2;
std::array<uint8_t, 256> rxbuf{};
uint8_t frtype = 0, frlen = 0;
std::array<uint8_t, 256> frbuf{};

std::atomic<uint16_t> tmr{0};
std::atomic<uint8_t> wdog{0};
std::atomic<uint8_t> bflag{0};
uint8_t bcnt = 0;

std::mutex ComLock;

void InitCOM(int16_t port) {
  if (port == 1) {
    comport = 0x3F8;
    irqmask = 0x10;
    comvec = 0x0C;
  } else {
    comport = 0x2F8;
    irqmask = 0x08;
    comvec = 0x0B;
  }
  {
    std::lock_guard<std::mutex> g(ComLock);
    rxstate = 0;
  }
  PcOpenPort(port == 1 ? 1 : 2);
}

void CloseCOM() { PcClosePort(); }

void Com(uint8_t b) {
  rxtmr = 2;
  switch (rxstate) {
    case 0:
      if (b == 0xAA) {
        rxsum = 0xAA;
        rxstate = 1;
      }
      break;
    case 1:
      if (b >= 'U' && b <= 'Y') {
        rxtype = b;
        rxsum = static_cast<uint8_t>(rxsum + b);
        rxstate = 2;
      } else {
        rxstate = 0;
      }
      break;
    case 2:
      rxlen = b;
      rxcnt = 0;
      rxsum = static_cast<uint8_t>(rxsum + b);
      rxstate = 3;
      break;
    default:
      if (rxcnt < rxlen) {
        rxbuf[rxcnt] = b;
        ++rxcnt;
        rxsum = static_cast<uint8_t>(rxsum + b);
      } else {
        rxsum = static_cast<uint8_t>(rxsum + b);
        if (rxsum == 0) {
          wdog.store(90, std::memory_order_relaxed);
          frtype = rxtype;
          frlen = rxlen;
          frbuf = rxbuf;
          ComErr.store(0, std::memory_order_relaxed);
        }
        rxstate = 0;
      }
      break;
  }
}

void Tick() {
  // tmr is also loaded by the sender in the main loop: count it down only
  // if nobody has reloaded it since it was read.
  uint16_t t = tmr.load(std::memory_order_relaxed);
  while (t > 0 && !tmr.compare_exchange_weak(t, static_cast<uint16_t>(t - 1), std::memory_order_relaxed)) {
  }
  if (bcnt > 0) {
    --bcnt;
  } else {
    bcnt = 9;
    bflag.store(static_cast<uint8_t>(bflag.load(std::memory_order_relaxed) ^ 0xFF), std::memory_order_relaxed);
  }
  const uint8_t w = wdog.load(std::memory_order_relaxed);
  if (w > 0) wdog.store(static_cast<uint8_t>(w - 1), std::memory_order_relaxed);
  if (rxtmr > 0) {
    --rxtmr;
  } else {
    rxstate = 0;
    rxtmr = 2;
  }
}

namespace {

template <std::size_t N>
void Take(std::array<uint8_t, N>& block, std::size_t from, uint8_t n) {
  const std::size_t count = std::min<std::size_t>(n, N);
  std::copy_n(frbuf.begin() + static_cast<std::ptrdiff_t>(from), std::min(count, frbuf.size() - from),
              block.begin());
}

}  // namespace

void RecvSts(std::span<const uint8_t, 6> len) {
  std::lock_guard<std::mutex> g(ComLock);
  switch (frtype) {
    case 'U':
      Take(DATA1, 0, len[0]);
      Take(DATA3, len[0], len[2]);
      break;
    case 'V':
      Take(DATA2, 0, len[1]);
      Take(DATA3, len[1], len[2]);
      break;
    case 'W':
      Take(DATA4, 0, len[3]);
      Take(DATA3, len[3], len[2]);
      break;
    case 'X':
      Take(DATA5, 0, len[4]);
      Take(DATA3, len[4], len[2]);
      break;
    case 'Y':
      Take(DATA6, 0, len[5]);
      break;
    default:
      break;
  }
  if (wdog.load(std::memory_order_relaxed) == 0) ComErr.store(1, std::memory_order_relaxed);
}

void ResetCom() {
  std::lock_guard<std::mutex> g(ComLock);
  comport = 0;
  irqmask = 0;
  comvec = 0;
  rxstate = 0;
  rxsum = rxtype = rxlen = rxcnt = 0;
  rxtmr = 2;
  rxbuf.fill(0);
  frtype = frlen = 0;
  frbuf.fill(0);
  tmr.store(0, std::memory_order_relaxed);
  wdog.store(0, std::memory_order_relaxed);
  bflag.store(0, std::memory_order_relaxed);
  bcnt = 0;
  lastPrep = 0xFF;
  lastFn1 = lastFn2 = lastFn3 = lastFn4 = -1;
}
