/*
 * Tests how Screen picks a drawing function from the id byte in DATA3, and what it does around the
 * call. Most tests poke bytes into the shared data image, call Screen and read the canvas back.
 * The expected picture comes from a direct call of the screen function, from drawing by hand, or
 * from a golden file. Image, canvas and key texts are globals, so the order of setting, drawing
 * and capturing matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/kam.h"
#include "image/image.h"
#include "link/com.h"
#include "screens/screen.h"
#include "tests/screens/golden.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"

namespace {

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    GoldenInit();
    ResetScreens();
  }
};

TEST_F(Dispatcher, InitScrStartState) {
  // Everything starts away from its reset value, so a zero afterwards proves a write. The cursor
  // byte and XHold are expected to keep 9 and 1234.
  DATA3[D3_SCREEN] = 26;
  DATA3[D3_MSG] = 12;
  DATA3[49] = 3;
  DATA3[D3_CURSOR] = 9;
  LCDOn.store(1);
  ComErr.store(1);
  MenuTop = PrmTop = GroupPgmTop = GroupTop = TravPgmTop = PlungePgmTop = 7;
  XHold = 1234;
  InitScr();
  EXPECT_EQ(DATA3[D3_SCREEN], 255);
  EXPECT_EQ(DATA3[D3_MSG], 0);
  EXPECT_EQ(DATA3[49], 0);
  EXPECT_EQ(DATA3[D3_CURSOR], 9);
  EXPECT_EQ(LCDOn.load(), 0);
  EXPECT_EQ(ComErr.load(), 0);
  for (uint8_t top : {MenuTop, PrmTop, GroupPgmTop, GroupTop, TravPgmTop, PlungePgmTop})
    EXPECT_EQ(top, 0);
  EXPECT_EQ(XHold, 1234);
}

// The canvas of one screen function called alone, as Screen prepares it.
std::vector<uint8_t> Alone(void (*scr)()) {
  // Canvas and key texts are shared, so leftovers of an earlier screen would otherwise end up in
  // the returned reference.
  canvas::Clear(0);
  BtnTexts.fill(nullptr);
  scr();
  return CanvasPixels();
}

TEST_F(Dispatcher, IdsMissingFromTheTableShowUnknownMode) {
  // One reference serves all the ids below, so the picture must not depend on the id itself.
  const auto unknown = Alone(ScrUnknown);
  for (uint8_t id : {2, 4, 7, 9, 25, 30, 200, 254}) {
    DATA3[D3_SCREEN] = id;
    Screen();
    EXPECT_EQ(CanvasPixels(), unknown) << "id " << int(id);
  }
  // Ids in the table do not.
  for (uint8_t id : {0, 26, 27, 32, 33}) {
    DATA3[D3_SCREEN] = id;
    Screen();
    EXPECT_NE(CanvasPixels(), unknown) << "id " << int(id);
  }
}

TEST_F(Dispatcher, TheIdChoosesTheScreen) {
  struct Case {
    uint8_t id;
    void (*scr)();
  };
  for (const Case c : {Case{0, ScrManual}, Case{26, ScrPlungePgm}, Case{27, ScrPlungePgmRun},
                       Case{32, ScrTraversePgmRun}, Case{33, ScrTraversePgm}, Case{255, ScrLogo}}) {
    const auto want = Alone(c.scr);
    // Drops state the direct call may have changed, so both drawings start alike.
    ResetScreens();
    DATA3[D3_SCREEN] = c.id;
    canvas::Clear(0);
    Screen();
    EXPECT_EQ(CanvasPixels(), want) << "id " << int(c.id);
  }
}

TEST_F(Dispatcher, KeyTextsAreClearedBeforeEachScreen) {
  BtnTexts.fill("old"_k);
  DATA3[D3_SCREEN] = 2;  // a screen that sets no key texts
  Screen();
  for (const uint8_t* t : BtnTexts) EXPECT_EQ(t, nullptr);
}

TEST_F(Dispatcher, RefreshCopiesTheCanvas) {
  DATA3[D3_SCREEN] = 0;
  Screen();
  // Canvas (x, y) is shown at picture (16 + x, 120 + y).
  for (auto [x, y] : {std::pair{0, 0}, std::pair{30, 30}, std::pair{290, 25}, std::pair{319, 239}})
    EXPECT_EQ(GetPixel(static_cast<int16_t>(16 + x), static_cast<int16_t>(120 + y)), canvas::Px(x, y))
        << x << ", " << y;
}

TEST_F(Dispatcher, DebuggingOverlay) {
  DATA3[D3_SCREEN] = 26;
  DATA3[D3_PGM] = 1;
  DATA3[D3_CURSOR] = 5;
  DATA3[D3_MSG] = 0x1A;
  DATA3[D3_PHASE] = 3;
  DATA3[41] = 0xFE;
  for (int i = 0; i < 16; ++i) {
    DATA3[57 + i] = static_cast<uint8_t>('A' + i);
    DATA3[73 + i] = static_cast<uint8_t>('a' + i);
  }
  Screen();
  const auto plain = CanvasPixels();
  // The same screen with the old-LCD box and the two groups drawn over it.
  OldLCD(3, 213);
  // In hex, 01 and 05 are the program and cursor bytes, 03 and FE the phase and byte 41; screen id
  // and message are both 1A.
  Text(3, 0, "1A 01 05 "_k, 1, 0);
  Text(57, 0, "1A 03 FE "_k, 1, 0);
  // Must be captured before the next Screen call redraws the canvas.
  const auto want = CanvasPixels();

  LCDOn.store(1);
  Screen();
  // TxtBuf keeps the group formatted last, hence the second one.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(TxtBuf.data())), "1A 03 FE ");
  const auto shown = CanvasPixels();
  EXPECT_NE(shown, plain);
  EXPECT_EQ(shown, want);
  ExpectGolden("overlay_26");
}

TEST_F(Dispatcher, AnyImageDraws) {
  // Random images, with the cursor, phase and list tops anywhere, through
  // the manual and program screens and the overlay (run under the
  // sanitizers: no access outside a table or block).
  uint32_t seed = 12345;
  // The fixed seed repeats the same bytes in every run; the first is 220. Bits 16 to 23 are taken
  // because the low bits of such a generator repeat quickly.
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  for (int round = 0; round < 300; ++round) {
    for (auto& b : DATA1) b = next();
    for (auto& b : DATA3) b = next();
    for (auto& b : DATA6) b = next();
    PlungePgmTop = next();
    TravPgmTop = next();
    // The lowest bit switches the overlay, which then stays the same for all five screens of the
    // round.
    LCDOn.store(next() & 1);
    for (uint8_t id : {0, 26, 27, 32, 33}) {
      DATA3[D3_SCREEN] = id;
      Screen();
    }
  }
  SUCCEED();
}

TEST_F(Dispatcher, GoldenUnknown) {
  DATA3[D3_SCREEN] = 2;
  for (int i = 0; i < 16; ++i) DATA3[57 + i] = static_cast<uint8_t>('0' + i % 10);
  Screen();
  ExpectGolden("unknown_02");
}

}  // namespace
