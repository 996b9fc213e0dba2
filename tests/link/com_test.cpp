// The receive step, the tick step, the frame dispatch with the watchdog,
// the status sender and the key capture, driven directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "image/image.h"
#include "link/com.h"
#include "link/kbd.h"
#include "link/pc_console.h"
#include "link/pc_serial.h"
#include "main/mainloop.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes the send hook has accepted since the last Sent() call or SetUp.
std::vector<uint8_t> sent;
bool sendOk = true;
// Counts refused bytes too, so a test can tell whether a second byte was tried after the first was
// refused.
int sendCalls = 0;

bool Capture(uint8_t b) {
  ++sendCalls;
  if (!sendOk) return false;
  sent.push_back(b);
  return true;
}

// Com runs with ComLock held, taken afresh for each byte; Ticks does the same for Tick.
void Feed(const Bytes& bytes) {
  for (uint8_t b : bytes) {
    std::lock_guard<std::mutex> g(ComLock);
    Com(b);
  }
}

void Ticks(int n) {
  for (int i = 0; i < n; ++i) {
    std::lock_guard<std::mutex> g(ComLock);
    Tick();
  }
}

// A frame with its checksum: the sum of all its bytes is 0 modulo 256.
Bytes Frame(uint8_t type, const Bytes& payload) {
  Bytes f{0xAA, type, static_cast<uint8_t>(payload.size())};
  f.insert(f.end(), payload.begin(), payload.end());
  uint8_t sum = 0;
  for (uint8_t b : f) sum = static_cast<uint8_t>(sum + b);
  // For the Y frame of eight zeros the sum is 0xAA + 0x59 + 0x08 = 0x10B, kept as 0x0B, which
  // gives the checksum 0xF5. A sum of 0 gives 0x100, which the cast turns into 0.
  f.push_back(static_cast<uint8_t>(0x100 - sum));
  return f;
}

// Neighbouring bytes differ by 7 and no value repeats within 256 bytes, so a copy from a wrong
// offset shows up. Pattern(3, 0) is 1, 8, 15.
Bytes Pattern(std::size_t n, uint8_t seed) {
  Bytes p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(seed + 7 * i + 1);
  return p;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Empties the capture as it returns it, so each call yields just the bytes sent since the one
// before.
Bytes Sent() {
  Bytes s = sent;
  sent.clear();
  return s;
}

// Starts each test from a reset link, a cleared image, released keys and an empty console, with
// sent bytes going to Capture. TearDown takes the hook out again.
class Link : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCom();
    ClearImage();
    Prep = 0;
    Fn1 = Fn2 = Fn3 = Fn4 = 0;
    ConClear();
    sent.clear();
    sendOk = true;
    sendCalls = 0;
    PcSetSendHook(Capture);
  }
  void TearDown() override { PcSetSendHook(nullptr); }
};

// ---- receive step

struct RxCase {
  const char* name;
  Bytes stream;
  uint8_t type;  // frtype afterwards, 0 = no good frame
};

TEST_F(Link, ReceiverTakesGoodFramesOnly) {
  const Bytes y8 = Frame('Y', Bytes(8, 0));
  const RxCase cases[] = {
      {"Y frame of eight zeros", {0xAA, 0x59, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0xF5}, 'Y'},
      {"wrong checksum", {0xAA, 0x59, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0xF4}, 0},
      {"empty payload", {0xAA, 'U', 0x00, static_cast<uint8_t>(0x100 - 0xAA - 'U')}, 'U'},
      {"stray start byte before the frame", Cat({0xAA}, y8), 0},
      {"start byte inside the payload", Frame('W', {1, 0xAA, 0xAA, 'U', 3}), 'W'},
      {"junk before and between frames", Cat(Cat({0x00, 0x55, 0x13}, Frame('X', {9})), {0x0F, 0x59}), 'X'},
      {"bad type byte", {0xAA, 'Z', 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0xF5}, 0},
      {"type T below the range", Frame('T', {1, 2}), 0},
  };
  // After a stray 0xAA the real start byte lands where the type belongs, so that whole frame is
  // lost. Inside a payload 0xAA is plain data. In every case the receiver must end up waiting for
  // a new frame, and a good one loads the watchdog with 90.
  for (const RxCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCom();
    Feed(c.stream);
    EXPECT_EQ(frtype, c.type);
    EXPECT_EQ(rxstate, 0);
    EXPECT_EQ(wdog.load(), c.type != 0 ? 90 : 0);
  }
}

TEST_F(Link, GoodFrameHandsOverTheWholeBuffer) {
  ComErr = 1;
  // 255 is the longest payload the one-byte length can announce.
  const Bytes p = Pattern(255, 3);
  Feed(Frame('V', p));
  EXPECT_EQ(frtype, 'V');
  EXPECT_EQ(frlen, 255);
  EXPECT_EQ(ComErr.load(), 0);
  EXPECT_TRUE(std::equal(p.begin(), p.end(), rxbuf.begin()));
  EXPECT_EQ(rxbuf[255], 0);  // a 255-byte payload fills indices 0..254
  EXPECT_EQ(frbuf, rxbuf);

  // An empty frame hands over the buffer as the last frame left it.
  Feed(Frame('Y', {}));
  EXPECT_EQ(frtype, 'Y');
  EXPECT_EQ(frlen, 0);
  EXPECT_TRUE(std::equal(p.begin(), p.end(), frbuf.begin()));
}

TEST_F(Link, BadChecksumLeavesHandOverAndWatchdog) {
  Feed(Frame('U', {1, 2, 3}));
  // Brings the watchdog from 90 to 85, so a reload by the bad frame would be noticed.
  Ticks(5);
  ComErr = 1;
  Bytes bad = Frame('W', {7, 7});
  // Puts the checksum off by one while type, length and payload stay valid.
  bad.back() ^= 1;
  Feed(bad);
  EXPECT_EQ(frtype, 'U');
  EXPECT_EQ(frbuf[0], 1);
  EXPECT_EQ(wdog.load(), 85);
  EXPECT_EQ(ComErr.load(), 1);
}

TEST_F(Link, PauseInsideFrameLosesItOnTheThirdTick) {
  const Bytes f = Frame('Y', Pattern(8, 0));
  for (int ticks = 0; ticks <= 4; ++ticks) {
    SCOPED_TRACE(ticks);
    ResetCom();
    // Six bytes are the start, type and length bytes and three of the eight payload bytes, so the
    // pause falls inside the payload.
    Feed(Bytes(f.begin(), f.begin() + 6));
    Ticks(ticks);
    Feed(Bytes(f.begin() + 6, f.end()));
    // Once the frame is given up, the remaining bytes hold no 0xAA and cannot begin another one.
    EXPECT_EQ(frtype, ticks < 3 ? 'Y' : 0);
  }
  // Bytes between frames reload the timeout too: a pause of two ticks
  // after each byte never loses anything.
  ResetCom();
  // The twelve bytes are spread over 24 ticks in all, so the limit applies to each gap and not to
  // the whole frame.
  for (uint8_t b : f) {
    Feed({b});
    Ticks(2);
  }
  EXPECT_EQ(frtype, 'Y');
}

TEST_F(Link, TickCountsDownAndBlinks) {
  // Reaches 0 on the third tick and must stay there for the other 27 instead of wrapping round;
  // the watchdog, which starts at 0, must do the same.
  tmr = 3;
  for (int t = 1; t <= 30; ++t) {
    Ticks(1);
    SCOPED_TRACE(t);
    // 0xFF after the first tick, 0x00 after the eleventh, 0xFF after the 21st.
    EXPECT_EQ(bflag.load(), ((t - 1) / 10) % 2 == 0 ? 0xFF : 0x00);
  }
  EXPECT_EQ(tmr.load(), 0);
  EXPECT_EQ(wdog.load(), 0);
}

// ---- dispatch

struct DispatchCase {
  uint8_t type;
  // The block that takes the first size bytes of the payload.
  uint8_t* block;
  std::size_t size;
  std::size_t d3from;  // payload offset of DATA3, 0 = none
};

TEST_F(Link, EachTypeFillsItsBlocks) {
  const DispatchCase cases[] = {
      {'U', DATA1.data(), 52, 52}, {'V', DATA2.data(), 75, 75}, {'W', DATA4.data(), 52, 52},
      {'X', DATA5.data(), 52, 52}, {'Y', DATA6.data(), 8, 0},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.type);
    ResetCom();
    ClearImage();
    // A marker that a Y frame, which carries no DATA3, must leave in place.
    DATA3[D3_SCREEN] = 0x42;
    // The payload is longer than the blocks need, for U 52 + 89 + 3 = 144 bytes and for Y 12
    // instead of 8, so that surplus bytes spilling into another block would be caught.
    const Bytes p = Pattern(c.d3from != 0 ? c.d3from + 89 + 3 : 12, c.type);
    Feed(Frame(c.type, p));
    RecvSts(LEN);
    EXPECT_TRUE(std::equal(p.begin(), p.begin() + static_cast<long>(c.size), c.block));
    if (c.d3from != 0) {
      EXPECT_TRUE(std::equal(DATA3.begin(), DATA3.end(), p.begin() + static_cast<long>(c.d3from)));
    } else {
      EXPECT_EQ(DATA3[D3_SCREEN], 0x42);
    }
    // Nothing but the frame's own blocks changed.
    const std::pair<const uint8_t*, std::size_t> all[] = {
        {DATA1.data(), 52}, {DATA2.data(), 75}, {DATA4.data(), 52}, {DATA5.data(), 52}, {DATA6.data(), 8}};
    for (auto [b, n] : all) {
      if (b == c.block) continue;
      EXPECT_TRUE(std::all_of(b, b + n, [](uint8_t v) { return v == 0; }));
    }
  }
}

TEST_F(Link, NoFrameYetCopiesNothingAndShowsLostLink) {
  RecvSts(LEN);
  EXPECT_EQ(ComErr.load(), 1);
  EXPECT_TRUE(std::all_of(DATA3.begin(), DATA3.end(), [](uint8_t v) { return v == 0; }));
}

TEST_F(Link, OnlyTheNewestFrameReachesTheImage) {
  Feed(Frame('U', Pattern(141, 1)));
  // Replaces the U frame in the hand-over before any pass has copied it.
  Feed(Frame('W', Pattern(141, 2)));
  RecvSts(LEN);
  EXPECT_TRUE(std::all_of(DATA1.begin(), DATA1.end(), [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(DATA4[0], Pattern(1, 2)[0]);
  // DATA3 starts at payload offset 52 in a W frame, so the value is 2 + 7 * 52 + 1 = 367, kept as
  // 111.
  EXPECT_EQ(DATA3[0], Pattern(141, 2)[52]);
}

TEST_F(Link, FrameIsCopiedAgainOnEveryPass) {
  const Bytes p = Pattern(141, 5);
  Feed(Frame('U', p));
  RecvSts(LEN);
  DATA1[9] = 0x77;  // a running-cycle screen writes its dwell time
  // A pass does not use up the hand-over, so whatever the program wrote into the block lasts only
  // until the next pass.
  RecvSts(LEN);
  EXPECT_EQ(DATA1[9], p[9]);
}

TEST_F(Link, ShortPayloadKeepsOlderBufferBytes) {
  const Bytes full = Pattern(8, 9);
  Feed(Frame('Y', full));
  Feed(Frame('Y', {0xA0, 0xA1, 0xA2, 0xA3}));
  RecvSts(LEN);
  // The copy takes the block's full size whatever frlen says, so the last four bytes are still
  // those of the first frame.
  EXPECT_EQ(DATA6, (std::array<uint8_t, 8>{0xA0, 0xA1, 0xA2, 0xA3, full[4], full[5], full[6], full[7]}));
}

TEST_F(Link, WatchdogRunsOutAfterNinetyTicks) {
  Feed(Frame('Y', Bytes(8, 0)));
  RecvSts(LEN);
  EXPECT_EQ(ComErr.load(), 0);
  // One tick is left on the watchdog, which still counts as a live link.
  Ticks(89);
  RecvSts(LEN);
  EXPECT_EQ(ComErr.load(), 0);
  Ticks(1);
  EXPECT_EQ(ComErr.load(), 0);  // only a pass turns the watchdog into the flag
  RecvSts(LEN);
  EXPECT_EQ(ComErr.load(), 1);
  // The next good frame clears the flag at once, before any pass.
  Feed(Frame('Y', Bytes(8, 1)));
  EXPECT_EQ(ComErr.load(), 0);
  RecvSts(LEN);
  EXPECT_EQ(ComErr.load(), 0);
  EXPECT_EQ(DATA6[0], 1);
}

// ---- status sender

TEST_F(Link, FirstFivePassesAfterStart) {
  std::vector<Bytes> msgs;
  for (int i = 0; i < 6; ++i) {
    SendSts();
    msgs.push_back(Sent());
  }
  // After a reset the sender first gives the full status, then reports all four keys as released,
  // one per pass. The key numbers on the line are 0 for F1, 3 for F2, 2 for F3 and 1 for F4.
  const std::vector<Bytes> want{{0x0F, 0x01}, {'L', 0}, {'L', 3}, {'L', 2}, {'L', 1}, {}};
  EXPECT_EQ(msgs, want);
  EXPECT_EQ(tmr.load(), 55);
}

TEST_F(Link, StatusByteCarriesSwitchAndKeys) {
  struct Case {
    uint8_t prep;
    int16_t f1, f2, f3, f4;
    uint8_t sts;
  };
  // The low half is Prep + 1. F2 adds 0x20, F3 0x10, and F1 with F4 together 0xC0, so Prep 2 with
  // F1 and F4 held gives 0xC3.
  const Case cases[] = {
      {2, 1, 0, 0, 1, 0xC3}, {0, 0, 0, 1, 0, 0x11}, {4, 0, 1, 0, 0, 0x25},
      {1, 1, 1, 1, 1, 0xF2}, {3, 0, 0, 0, 0, 0x04},
  };
  for (const Case& c : cases) {
    ResetCom();
    Prep = c.prep;
    Fn1 = c.f1;
    Fn2 = c.f2;
    Fn3 = c.f3;
    Fn4 = c.f4;
    SendSts();
    EXPECT_EQ(Sent(), (Bytes{0x0F, c.sts}));
  }
}

TEST_F(Link, FullStatusEveryFiftyFiveTicksAndOnSwitchMoves) {
  // Uses up the start-up messages, so that what follows comes from the test's own changes.
  for (int i = 0; i < 5; ++i) SendSts();
  Sent();
  Ticks(54);
  SendSts();
  EXPECT_EQ(Sent(), Bytes{});
  Ticks(1);
  SendSts();
  EXPECT_EQ(Sent(), (Bytes{0x0F, 0x01}));
  SendSts();
  EXPECT_EQ(Sent(), Bytes{});
  Prep = 1;
  SendSts();
  EXPECT_EQ(Sent(), (Bytes{0x0F, 0x02}));
  EXPECT_EQ(tmr.load(), 55);
  SendSts();
  EXPECT_EQ(Sent(), Bytes{});
}

TEST_F(Link, KeyChangesOnePerPassInKeyOrder) {
  for (int i = 0; i < 5; ++i) SendSts();
  Sent();
  Fn4 = 1;
  Fn2 = 1;
  Fn1 = 1;
  std::vector<Bytes> msgs;
  for (int i = 0; i < 4; ++i) {
    SendSts();
    msgs.push_back(Sent());
  }
  EXPECT_EQ(msgs, (std::vector<Bytes>{{'l', 0}, {'l', 3}, {'l', 1}, {}}));
  // A press and release between two passes is never reported.
  Fn3 = 1;
  // Each pass compares the present key state with the last one reported, and here the two are
  // equal again.
  Fn3 = 0;
  SendSts();
  EXPECT_EQ(Sent(), Bytes{});
  // A key change is reported even after a full status carried it.
  Fn2 = 0;
  tmr = 0;
  SendSts();
  // F1 and F4 are still held (0xC0) and Prep is 0 (0x01). The full status leaves the remembered
  // key states alone, so the release of F2 is still due on the next pass.
  EXPECT_EQ(Sent(), (Bytes{0x0F, 0xC1}));
  SendSts();
  EXPECT_EQ(Sent(), (Bytes{'L', 3}));
}

TEST_F(Link, F3HeldWithF4SwitchesTheOverlay) {
  for (int i = 0; i < 5; ++i) SendSts();
  Sent();
  struct Step {
    int key;  // 3 or 4
    int16_t state;
    Bytes msg;
    uint8_t lcd;
  };
  // While F3 is held, a press of F4 flips the overlay and neither its press nor its release is
  // sent. The order of the presses decides, as the last two steps show.
  const Step steps[] = {
      {3, 1, {'l', 2}, 0}, {4, 1, {}, 1}, {4, 0, {}, 1}, {4, 1, {}, 0}, {4, 0, {}, 0}, {3, 0, {'L', 2}, 0},
      // F4 first, then F3: both reported, the overlay stays.
      {4, 1, {'l', 1}, 0}, {3, 1, {'l', 2}, 0},
  };
  for (const Step& s : steps) {
    (s.key == 3 ? Fn3 : Fn4) = s.state;
    SendSts();
    EXPECT_EQ(Sent(), s.msg);
    EXPECT_EQ(LCDOn.load(), s.lcd);
  }
  // Any non-zero overlay flag is switched off.
  Fn3 = 0;
  Fn4 = 0;
  // Two passes are needed because the releases of F3 and F4 are reported one at a time.
  SendSts();
  SendSts();
  Sent();
  LCDOn = 7;
  Fn3 = 1;
  SendSts();
  Fn4 = 1;
  SendSts();
  EXPECT_EQ(LCDOn.load(), 0);
}

TEST_F(Link, MessageWhoseFirstByteIsDroppedIsDroppedWhole) {
  sendOk = false;
  SendSts();
  // The second byte is not tried once the first is refused, so the line never carries a status
  // byte without its 0x0F.
  EXPECT_EQ(sendCalls, 1);
  EXPECT_EQ(lastPrep, 0);  // the line is stuck, the sender goes on as if sent
  EXPECT_EQ(tmr.load(), 55);
}

// ---- key capture

Bytes Console() {
  // Reads until no key is waiting. An extended key arrives as two bytes, 0 and its scan code, so
  // F1 (0x3B) gives 0, 59.
  Bytes out;
  while (KbHit()) out.push_back(GetCh());
  return out;
}

TEST_F(Link, FunctionKeysAreHeldKeysWhileHooked) {
  KeyEvent(0x3B);  // before the hook: the console's extended key
  // A release is the press code with the top bit set, 0x3B + 0x80 = 0xBB, and puts nothing into
  // the console.
  KeyEvent(0xBB);
  EXPECT_EQ(Console(), (Bytes{0, 59}));
  EXPECT_EQ(Fn1.load(), 0);

  InitKbd();
  KeyEvent(0x3B);
  // A repeated press must leave the flag at 1, so that a single release clears it.
  KeyEvent(0x3B);  // auto-repeat
  KeyEvent(0x3D);
  EXPECT_EQ(Fn1.load(), 1);
  EXPECT_EQ(Fn3.load(), 1);
  KeyEvent(0xBB);
  EXPECT_EQ(Fn1.load(), 0);
  EXPECT_EQ(Fn3.load(), 1);
  KeyEvent(0x3C);
  KeyEvent(0x3E);
  EXPECT_EQ(Fn2.load(), 1);
  EXPECT_EQ(Fn4.load(), 1);
  KeyEvent(0xBC);
  KeyEvent(0xBD);
  KeyEvent(0xBE);
  EXPECT_EQ(Fn2.load() | Fn3.load() | Fn4.load(), 0);
  KeyEvent(0x3F);  // F5, the arrows and Esc pass unchanged
  KeyEvent(0x4B);
  KeyEvent(0x4D);
  KeyEvent(0x01);
  // The list starts with F5, so none of the F1 to F4 events above reached the console. Esc is a
  // plain key and gives one byte, 27.
  EXPECT_EQ(Console(), (Bytes{0, 63, 0, 75, 0, 77, 27}));

  CloseKbd();
  KeyEvent(0x3E);
  EXPECT_EQ(Fn4.load(), 0);
  EXPECT_EQ(Console(), (Bytes{0, 62}));
}

}  // namespace
