// The single-cycle screens: keys by phase and cursor, the highlighted
// entry, the dwell time copied over the set time, the hand wheels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/kam.h"
#include "image/image.h"
#include "link/com.h"
#include "screens/screen.h"
#include "tests/screens/golden.h"
#include "tests/screens/probe.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"

using canvas::Ink;
using canvas::InkOf;
using canvas::Px;
using canvas::Shift;

using namespace probe;

namespace {




constexpr int LX = 165, LY = 15;  // the cycle's list

class Cycle : public ScreenTest {
 protected:
  Wheel w;
};

// Outside phase 0 the set-up screens offer no keys, whatever the cursor.
TEST_F(Cycle, SetUpHasNoKeysWhileRunning) {
  for (uint8_t cursor : {3, 4, 5, 15}) {
    DATA3[D3_CURSOR] = cursor;
    DATA3[D3_PHASE] = 2;
    Draw(ScrPlunge);
    EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
    Draw(ScrTraverse);
    EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
  }
  Shot("traverse_running");
  DATA3[D3_CURSOR] = 3;
  Draw(ScrPlunge);
  Shot("plunge_running");
}

// Cursor 3 and cursor 15 both stand on F; only record 3 has a step glyph.
TEST_F(Cycle, PlungeSetUpEntryF) {
  struct {
    uint8_t cursor;
    int step;
  } const cases[] = {{3, 1}, {15, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    SetUp();
    DATA3[D3_CURSOR] = c.cursor;
    DATA3[D3_MODE] = 0x11;
    DATA1[16] = 0x01, DATA1[17] = 0x2C;  // F 300
    Draw(ScrPlunge);
    EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "RES"_k, "F"_k, "SET"_k, "F"_k, "X/Z"_k}));
    EXPECT_EQ(Bar(LX, LY, 2), std::make_pair(0, 13));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ValBuf[0].data())), "300");
    EXPECT_TRUE(w.At(148, 16));
    EXPECT_EQ(w.StepAt(148, 16), c.step);
    Shot("plunge_cursor" + std::to_string(c.cursor));
  }
  // Without bit 4 of the mode flags no step glyph, even on record 3.
  DATA3[D3_MODE] = 0x01;
  Draw(ScrPlunge);
  EXPECT_EQ(w.StepAt(148, 16), 0);
}

TEST_F(Cycle, TraverseSetUpDwell) {
  DATA3[D3_CURSOR] = 5;
  DATA1[9] = 42;
  Draw(ScrTraverse);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "RES"_k, "DW"_k, "SET"_k, "DW"_k}));
  EXPECT_EQ(Bar(LX, LY, 3), std::make_pair(2, 3));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ValBuf[2].data())), "42");
  Shot("traverse_cursor5");
  // Cursors off the list: nothing highlighted, no keys.
  for (uint8_t cursor : {0, 6, 15, 16, 200}) {
    DATA3[D3_CURSOR] = cursor;
    Draw(ScrTraverse);
    EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
    EXPECT_EQ(Bar(LX, LY, 3).first, -1);
  }
}

// Phase 0 keys of the running screens; the Z wheel when bit 3 is set.
TEST_F(Cycle, RunningKeysAndZWheel) {
  Draw(ScrPlungeRun);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{"WSP"_k, nullptr, "RES"_k, "X"_k, nullptr, nullptr, "X/Z"_k}));
  EXPECT_TRUE(w.At(141, 63));
  Shot("plungerun_phase0");
  DATA3[D3_MODE] = 0x28;
  Draw(ScrTraverseRun);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{"WSP"_k, nullptr, "RES"_k, "Z"_k, nullptr, nullptr, "X/Z"_k}));
  EXPECT_TRUE(w.At(141, 153));
  EXPECT_EQ(w.StepAt(141, 153), 2);
  EXPECT_FALSE(w.At(141, 63));
  Shot("traverserun_phase0_z");
  DATA3[D3_PHASE] = 3;
  Draw(ScrPlungeRun);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "X/Z"_k}));
  EXPECT_TRUE(w.At(141, 153));
}

// In the dwell phase the running time replaces T or DW; on the traverse
// screen an active reversal overrides that choice with its infeed.
TEST_F(Cycle, DwellPhase) {
  DATA1[9] = 30;
  DATA3[D3_DWELL] = 12;
  DATA3[D3_PHASE] = 4;
  Draw(ScrPlungeRun);
  EXPECT_EQ(DATA1[9], 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ValBuf[1].data())), "12");
  EXPECT_EQ(Bar(LX, LY, 2), std::make_pair(1, 13));
  Shot("plungerun_dwell");

  struct {
    uint8_t stroke;
    int entry;
  } const cases[] = {{0x00, 2}, {0x80, 0}, {0x90, 0}, {0x10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stroke);
    DATA1[9] = 30;
    DATA3[51] = c.stroke;
    Draw(ScrTraverseRun);
    EXPECT_EQ(DATA1[9], 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ValBuf[2].data())), "12");
    EXPECT_EQ(Bar(LX, LY, 3), std::make_pair(c.entry, 13));
    if (c.stroke == 0x80) Shot("traverserun_dwell_incl");
  }
  // Outside the dwell phase the set time stays.
  DATA1[9] = 30;
  DATA3[D3_PHASE] = 3;
  DATA3[51] = 0;
  Draw(ScrTraverseRun);
  EXPECT_EQ(DATA1[9], 30);
  EXPECT_EQ(Bar(LX, LY, 3).first, -1);
}

// Running with the wheel on X outside phase 0: no wheel on the plunge
// screen; the traverse screen keeps it beside X and, with a reversal
// active, adds one beside the list.
TEST_F(Cycle, RunningXWheel) {
  DATA3[D3_PHASE] = 2;
  DATA3[D3_MODE] = 0x10;
  Draw(ScrPlungeRun);
  EXPECT_FALSE(w.At(141, 63));
  EXPECT_FALSE(w.At(141, 153));
  Shot("plungerun_phase2_x");
  Draw(ScrTraverseRun);
  EXPECT_TRUE(w.At(141, 63));
  EXPECT_EQ(w.StepAt(141, 63), 1);
  EXPECT_FALSE(w.At(148, 16));
  DATA3[51] = 0x10;
  Draw(ScrTraverseRun);
  EXPECT_TRUE(w.At(148, 16));
  EXPECT_EQ(w.StepAt(148, 16), 1);
  Shot("traverserun_phase2_left");
  DATA3[D3_PHASE] = 0;
  Draw(ScrTraverseRun);
  EXPECT_FALSE(w.At(148, 16));
}

}  // namespace
