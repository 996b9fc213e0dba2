/*
 * Checks the manual screen and its panels mostly by drawing twice: once from machine bytes placed
 * in DATA1, DATA3 and DATA6, and once by calling the widgets with the expected arguments, then
 * comparing pixels. Key captions are read from BtnTexts, and some whole screens are compared with
 * golden pictures. The data image and XHold are globals, so the fixture resets them before a test,
 * and the order of passes inside a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/kam.h"
#include "image/image.h"
#include "link/com.h"
#include "screens/panels.h"
#include "screens/screen.h"
#include "tests/screens/golden.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"

namespace {

// Stores the low 24 bits high byte first, so -1 becomes FF FF FF. The range is -8388608 to
// 8388607; beyond it the top bits are lost. The unsigned copy keeps the shifts well defined for
// negative values.
void S24(uint8_t* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  p[0] = static_cast<uint8_t>(u >> 16);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u);
}

const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); }
std::string K(const uint8_t* t) { return t == nullptr ? "" : reinterpret_cast<const char*>(t); }

// The canvas after a drawing, on a light-grey canvas.
std::vector<uint8_t> Drawn(const std::function<void()>& draw) {
  canvas::Clear(14);
  draw();
  return CanvasPixels();
}

::testing::AssertionResult SamePicture(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i])
      return ::testing::AssertionFailure() << "first difference at (" << i % 320 << ", " << i / 320
                                           << "): " << int(a[i]) << " vs " << int(b[i]);
  return ::testing::AssertionSuccess();
}

class Panels : public ::testing::Test {
 protected:
  void SetUp() override {
    GoldenInit();
    ResetScreens();
  }
};

// The windows PosPanel draws with nothing but the X and Z windows.
void XAndZ(const char* xcap, const std::string& x, const char* dcap, const std::string& d,
           const std::string& z) {
  WinL(8, 62, U(xcap), U(x));
  WinL(8, 122, U(dcap), U(d));
  WinL(8, 152, U(K("Z="_r)), U(z));
}

TEST_F(Panels, XHoldFrozenWhileStatusBitZeroIsSet) {
  struct Step {
    uint8_t status;
    int32_t x;
    std::string shown;
  };
  // The steps share XHold and must run in this order. 1000 is taken while bit 0 is clear, then
  // 5000 and -2500 are ignored while it is set, and the clear bit in status 2 lets 5000 through.
  const std::vector<Step> steps{
      {0, 1000, K("1.000"_r)},
      {1, 5000, K("1.000"_r)},  // held, caption X*
      {3, -2500, K("1.000"_r)},
      {2, 5000, K("5.000"_r)},  // follows again, caption X=
      {0, -2500, K("-2.500"_r)},
  };
  // Indexed by the two low status bits: bit 0 gives the star whatever bit 1 says, and without it
  // bit 1 turns > into =.
  const std::string caps[4] = {K("X>"_r), K("X*"_r), K("X="_r), K("X*"_r)};
  const std::string dcaps[4] = {K("A>"_r), K("A*"_r), K("A="_r), K("A*"_r)};
  for (const Step& s : steps) {
    DATA3[12] = s.status;
    S24(&DATA3[42], s.x);
    const auto got = Drawn([] { PosPanel(0); });
    const auto want = Drawn([&] {
      XAndZ(caps[s.status & 3].c_str(), s.shown, dcaps[s.status & 3].c_str(), K("0.000"_r),
            K("0.000"_r));
    });
    EXPECT_TRUE(SamePicture(got, want)) << "status " << int(s.status) << " x " << s.x;
  }
  EXPECT_EQ(XHold, -2500);
}

TEST_F(Panels, DistanceFromReferenceAOrV) {
  // The distance is the value in bytes 3 to 5 less the reference: 7500 - 10000 shows as -2.500
  // from A, 7500 - 5000 as 2.500 from V. X in bytes 42 to 44 stays zero, so a mix-up of the two
  // sources would show.
  S24(&DATA3[3], 7500);
  S24(&DATA3[28], 10000);  // A
  S24(&DATA3[31], 5000);   // V
  S24(&DATA3[45], -1);     // Z
  const char* signs = "\x3E\x2A\x3D\x2A";  // > * = *
  for (uint8_t fromV = 0; fromV < 2; ++fromV)
    for (uint8_t status = 0; status < 4; ++status) {
      DATA3[12] = status;
      DATA3[D3_MODE] = fromV != 0 ? 0x40 : 0x00;
      const std::string xcap{static_cast<char>('X' + 128), static_cast<char>(signs[status] + 128)};
      const std::string dcap{static_cast<char>((fromV != 0 ? 'V' : 'A') + 128),
                             static_cast<char>(signs[status] + 128)};
      const auto got = Drawn([] { PosPanel(0); });
      const auto want = Drawn([&] {
        XAndZ(xcap.c_str(), K("0.000"_r), dcap.c_str(), fromV != 0 ? K("2.500"_r) : K("-2.500"_r),
              K("-0.001"_r));
      });
      EXPECT_TRUE(SamePicture(got, want)) << "V " << int(fromV) << " status " << int(status);
    }
}

TEST_F(Panels, EnteredValueOverrideAndOffset) {
  // X is 3.000 here but must not appear: with the entered value asked for, the window takes bytes
  // 54 to 56 and loses its caption.
  S24(&DATA3[42], 3000);
  S24(&DATA3[54], 12345);
  DATA3[12] = 1;
  DATA3[34] = 85;
  S24(&DATA1[46], -12);
  const auto got = Drawn([] { PosPanel(7); });
  const auto want = Drawn([] {
    WinL(8, 62, ""_k, "12.345"_r);
    WinS(8, 100, "Override"_k, U(K("85"_r) + "\xA5"));
    WinS(88, 100, "Offset"_k, U(K("-12"_r) + "\xA6"));
    WinL(8, 122, "A*"_r, "0.000"_r);
    WinL(8, 152, "Z="_r, "0.000"_r);
  });
  EXPECT_TRUE(SamePicture(got, want));
  EXPECT_EQ(XHold, 0);  // held by status bit 0 also under the entered value
}

// --- the stroke bar -------------------------------------------------------

void Scale(int32_t hi, int32_t lo) {
  S24(&DATA3[6], hi);
  S24(&DATA3[9], lo);
}

TEST_F(Panels, NoStrokeBarForAZeroSpan) {
  // The span divides the marker offsets, so equal ends must leave the canvas untouched, even with
  // stroke flags set.
  Scale(5000, 5000);
  S24(&DATA3[13], 5000);
  DATA3[51] = 0xF8;
  const auto got = Drawn([] { StrokePanel(0x80); });
  EXPECT_TRUE(SamePicture(got, Drawn([] {})));
}

TEST_F(Panels, MarkerPositions) {
  struct Case {
    uint8_t flags;
    int32_t centre, right, left, hi, lo;
    int16_t wantLeft, wantRight;  // -1: off the scale, no marker
  };
  // A marker stands at 116 + (point - centre) * 233 / (hi - lo), and an offset beyond 116 columns
  // is dropped. First case: 300 * 233 / 2330 = 30 gives 146. In the sixth, the offset 65520 cut to
  // 16 bits would be -16 and put a marker at 100. In the last, 16777215 * 233 = 3909091095 no
  // longer fits a signed 32-bit number.
  const std::vector<Case> cases{
      {0, 1000, 1300, 500, 2330, 0, 66, 146},
      {0, 1000, 993, 1007, 2330, 0, 116, 116},  // truncation toward zero both ways
      {0, 0, 1165, -1165, 2330, 0, 0, 232},     // exactly half a span: on the scale
      {0, 0, 1180, -1180, 2330, 0, -1, -1},     // more than half a span: off
      {0, 0, 100, -100, 0, 2330, 126, 106},     // negative span mirrors
      {0, 1000, 65520 + 1000, 1000, 233, 0, 116, -1},  // far beyond 16 bits
      {0, -8388608, 8388607, -8388608, 1, 0, 116, -1}, // product beyond 32 bits
  };
  for (const Case& c : cases) {
    ResetScreens();
    Scale(c.hi, c.lo);
    S24(&DATA3[0], c.centre);
    S24(&DATA3[13], c.right);
    S24(&DATA3[16], c.left);
    const auto got = Drawn([&] { StrokePanel(c.flags); });
    const auto want = Drawn([&] { ZBarGraph(116, c.wantLeft, c.wantRight, 0); });
    EXPECT_TRUE(SamePicture(got, want)) << "centre " << c.centre << " right " << c.right;
  }
  // Bit 0 takes the dressing stroke's points.
  ResetScreens();
  Scale(2330, 0);
  S24(&DATA3[13], 500);
  S24(&DATA3[16], -500);
  S24(&DATA3[19], 300);
  S24(&DATA3[22], -300);
  const auto got = Drawn([] { StrokePanel(1); });
  EXPECT_TRUE(SamePicture(got, Drawn([] { ZBarGraph(116, 86, 146, 0); })));
}

TEST_F(Panels, BarFlagsFromTheStrokeFlags) {
  struct Case {
    uint8_t flags, stroke, bar;
  };
  // The bar flags are the OR of what the stroke bits stand for, plus bit 7 passed on from the
  // flags. Last case: 0x44 | 0x03 | 0x30 | 0x80 = 0xF7.
  const std::vector<Case> cases{
      {0, 0x08, 0x44}, {0, 0x10, 0x01}, {0, 0x20, 0x03}, {0, 0x30, 0x03},
      {0, 0x40, 0x30}, {0, 0x80, 0x10}, {0, 0xC0, 0x30}, {0x80, 0x00, 0x80},
      {0x82, 0xF8, 0xF7},
  };
  bflag.store(0);  // blinking elements show grey
  for (const Case& c : cases) {
    Scale(2330, 0);
    S24(&DATA3[13], 500);
    S24(&DATA3[16], -500);
    DATA3[51] = c.stroke;
    const auto got = Drawn([&] { StrokePanel(c.flags); });
    const auto want = Drawn([&] { ZBarGraph(116, 66, 166, c.bar); });
    EXPECT_TRUE(SamePicture(got, want)) << "stroke " << std::hex << int(c.stroke);
  }
}

TEST_F(Panels, DwellWindows) {
  struct Case {
    uint8_t on, stroke, right, left, mode, flags;
    bool wantRight, wantLeft;
  };
  // A window needs the timers byte to be exactly 1 and the bit of its side, 0x80 for right and
  // 0x10 for left. A time of 0 is shown just when mode bit 0 and flags bit 1 are both set.
  const std::vector<Case> cases{
      {1, 0x90, 5, 7, 0, 0, true, true},
      {0, 0x90, 5, 7, 0, 0, false, false},   // timers not in use
      {2, 0x90, 5, 7, 0, 0, false, false},
      {1, 0x80, 5, 7, 0, 0, true, false},    // only the right reversal active
      {1, 0x10, 5, 7, 0, 0, false, true},
      {1, 0x90, 0, 0, 0, 2, false, false},   // time 0, no edit mode
      {1, 0x90, 0, 0, 1, 0, false, false},   // edit mode, but not asked for
      {1, 0x90, 0, 0, 1, 2, true, true},     // edit mode and flags bit 1
      {1, 0x90, 0, 9, 1, 0x80, false, true},
  };
  for (const Case& c : cases) {
    DATA6[4] = c.on;
    DATA3[51] = c.stroke;
    DATA3[52] = c.right;
    DATA3[53] = c.left;
    DATA3[D3_MODE] = c.mode;
    // No scale is set, so the span is zero and no bar is drawn; the picture holds nothing but the
    // dwell windows.
    const auto got = Drawn([&] { StrokePanel(c.flags); });
    const auto want = Drawn([&] {
      if (c.wantRight) WinS(210, 180, ""_k, U(std::string(1, char('0' + c.right + 128)) + "sec"));
      if (c.wantLeft) WinS(8, 180, ""_k, U(std::string(1, char('0' + c.left + 128)) + "sec"));
    });
    EXPECT_TRUE(SamePicture(got, want)) << "on " << int(c.on) << " stroke " << std::hex
                                        << int(c.stroke) << " flags " << int(c.flags);
  }
}

TEST_F(Panels, TimerKey) {
  struct Case {
    uint8_t on, stroke;
    bool set;
  };
  // 0x6F is every bit except those of 0x90, so it proves that no other stroke bit brings the key
  // up.
  for (const Case c : {Case{1, 0x10, true}, Case{1, 0x80, true}, Case{1, 0x6F, false},
                       Case{0, 0x90, false}, Case{2, 0x90, false}}) {
    BtnTexts.fill(nullptr);
    BtnTexts[4] = "X"_k;
    DATA6[4] = c.on;
    DATA3[51] = c.stroke;
    TimerKey();
    EXPECT_EQ(K(BtnTexts[4]), c.set ? "SET" : "X");
    EXPECT_EQ(K(BtnTexts[5]), c.set ? "T" : "");
  }
}

// --- the manual screen ----------------------------------------------------

class Manual : public Panels {
 protected:
  void Pass(uint8_t mode) {
    DATA3[D3_SCREEN] = 0;
    DATA3[D3_MODE] = mode;
    Screen();
  }
};

std::vector<std::string> Keys() {
  std::vector<std::string> k;
  for (const uint8_t* t : BtnTexts) k.push_back(K(t));
  return k;
}

TEST_F(Manual, KeyTexts) {
  struct Case {
    uint8_t mode, timers;
    std::vector<std::string> keys;
  };
  const std::string go = "GO\x03TO";
  // Mode bit 3 turns the axis key to Z and takes away GO TO, 0 and the A or V key; bit 6 swaps A
  // for V. An active timer key puts SET and T in keys 4 and 5, which is why the last case has no
  // V.
  const std::vector<Case> cases{
      {0x00, 0, {go, "0", "RES", "X", "SET", "A", "X/Z", ""}},
      {0x40, 0, {go, "0", "RES", "X", "SET", "V", "X/Z", ""}},
      {0x08, 0, {"", "", "RES", "Z", "", "", "X/Z", ""}},
      {0x48, 0, {"", "", "RES", "Z", "", "", "X/Z", ""}},
      {0x08, 1, {"", "", "RES", "Z", "SET", "T", "X/Z", ""}},
      {0x40, 1, {go, "0", "RES", "X", "SET", "T", "X/Z", ""}},
  };
  for (const Case& c : cases) {
    DATA6[4] = c.timers;
    DATA3[51] = 0x80;
    Pass(c.mode);
    EXPECT_EQ(Keys(), c.keys) << "mode " << std::hex << int(c.mode);
  }
}

TEST_F(Manual, KeysOfAnEarlierPassDoNotLeak) {
  Pass(0x00);
  ASSERT_NE(BtnTexts[0], nullptr);
  Pass(0x08);
  EXPECT_EQ(BtnTexts[0], nullptr);
  EXPECT_EQ(BtnTexts[1], nullptr);
  EXPECT_EQ(BtnTexts[4], nullptr);
  EXPECT_EQ(BtnTexts[5], nullptr);
  // The F1 and F3 tiles carry no caption (captions are yellow).
  EXPECT_TRUE(canvas::Ink(13, 270, 10, 310, 50).empty());
  EXPECT_TRUE(canvas::Ink(13, 270, 130, 310, 170).empty());
  EXPECT_FALSE(canvas::Ink(13, 270, 70, 310, 110).empty());
}

TEST_F(Manual, HandWheelBesideTheWindowItMoves) {
  struct Case {
    uint8_t mode;
    uint8_t y, step;
  };
  // Bit 3 puts the wheel at Z, else bit 0 puts it at the distance window, else it stands at X. The
  // step glyph follows bit 4 for X and distance but bit 5 for Z, so 0x20 at X and 0x19 at Z show
  // none.
  const std::vector<Case> cases{
      {0x00, 63, 0},  {0x10, 63, 1},  {0x20, 63, 0},  {0x01, 123, 0},
      {0x11, 123, 3}, {0x08, 153, 0}, {0x28, 153, 2}, {0x19, 153, 0},
  };
  for (const Case& c : cases) {
    Pass(c.mode);
    const auto screen = CanvasPixels();
    const auto want = Drawn([&] { HandWheel(141, c.y, c.step); });
    // All three places are compared, and the expected canvas is blank at two of them, so a wheel
    // drawn in a second place fails too.
    for (uint8_t y : {63, 123, 153})
      for (int row = y; row <= y + 21; ++row)
        for (int x = 141; x <= 155; ++x)
          ASSERT_EQ(screen[row * 320 + x], want[row * 320 + x])
              << "mode " << std::hex << int(c.mode) << std::dec << " at (" << x << ", " << row << ")";
  }
}

// --- golden pictures ------------------------------------------------------

void MachineState() {
  // The distance from A is 2.345 and from V -7.655. The markers come 69 columns to either side of
  // the centre, as 30000 * 233 / 100000 is cut to 69.
  S24(&DATA3[42], 12345);   // X
  S24(&DATA3[3], 12345);
  S24(&DATA3[28], 10000);   // A
  S24(&DATA3[31], 20000);   // V
  S24(&DATA3[45], -250750); // Z
  DATA3[34] = 100;
  Scale(100000, 0);
  S24(&DATA3[0], 50000);
  S24(&DATA3[13], 80000);
  S24(&DATA3[16], 20000);
  DATA3[51] = 0x90;
  DATA3[52] = 3;
  DATA3[53] = 0;
  DATA6[4] = 1;
}

TEST_F(Manual, GoldenX) {
  MachineState();
  Pass(0x10);
  ExpectGolden("manual_x");
}

TEST_F(Manual, GoldenDistanceEdit) {
  MachineState();
  DATA3[12] = 2;
  Pass(0x51);
  ExpectGolden("manual_dist_edit");
}

TEST_F(Manual, GoldenZHeld) {
  MachineState();
  // Bit 0 must be set before the first pass; a pass with it clear would load XHold with 12.345.
  DATA3[12] = 1;
  DATA3[51] = 0x28;
  bflag.store(0);
  Pass(0x28);
  ExpectGolden("manual_z_held");
}

}  // namespace
