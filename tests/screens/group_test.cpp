// Group grinding and dressing: the group list and the program-choice
// list, keys by the cursor, the hand wheel; the dressing lists and keys.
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

std::string Val(int row) { return reinterpret_cast<const char*>(ValBuf[row].data()); }



constexpr int GX = 25, GY = 63;   // the group list, 9 rows
constexpr int CX = 175, CY = 63;  // the program-choice list, 9 rows

class Group : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    GroupTop = GroupPgmTop = 0;
    for (int i = 0; i < 10; ++i) DATA4[35 + i] = static_cast<uint8_t>(i);
  }
  Wheel w;
};

const Keys kSetPgm{nullptr, nullptr, "RES"_k, "ALL"_k, "SET"_k, "PGM"_k};

// A slot holding AB: in edit mode both lists highlight it and the wheel
// stands beside the choices; out of edit mode the choices show nothing.
TEST_F(Group, SlotInEditMode) {
  DATA3[D3_CURSOR] = 3;
  DATA3[D3_MODE] = 0x01;
  DATA4[38] = 13;
  Draw(ScrGroup);
  EXPECT_EQ(Val(3), "AB");
  EXPECT_EQ(Str(BtnTexts), Str(kSetPgm));
  EXPECT_EQ(Bar(GX, GY, 9), std::make_pair(3, 13));
  EXPECT_EQ(GroupPgmTop, 3);  // AB is entry 11 of 13: the list scrolls
  EXPECT_EQ(Bar(CX, CY, 9), std::make_pair(8, 3));
  EXPECT_TRUE(w.At(158, 64));
  EXPECT_EQ(w.StepAt(158, 64), 0);
  EXPECT_FALSE(w.At(8, 64));
  Shot("group_ab_edit");

  DATA3[D3_MODE] = 0x00;
  Draw(ScrGroup);
  EXPECT_EQ(Str(BtnTexts), Str(kSetPgm));
  EXPECT_EQ(Bar(GX, GY, 9), std::make_pair(3, 3));
  EXPECT_EQ(Bar(CX, CY, 9).first, -1);
  EXPECT_TRUE(w.At(8, 64));
  EXPECT_FALSE(w.At(158, 64));
  Shot("group_ab");
}

// TP and SPE1: their keys, the TP step glyph; cursors 11..15 all on SPE1.
TEST_F(Group, TpAndSpeed) {
  DATA3[D3_CURSOR] = 10;
  DATA3[D3_MODE] = 0x11;
  DATA4[45] = 0xFF, DATA4[46] = 0xFF, DATA4[47] = 0xFE;
  Draw(ScrGroup);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "RES"_k, "ALL"_k, "SET"_k, "TP"_k}));
  EXPECT_EQ(Val(10), "-0.002");
  EXPECT_EQ(GroupTop, 2);
  EXPECT_EQ(Bar(GX, GY, 9), std::make_pair(8, 13));
  EXPECT_EQ(Bar(CX, CY, 9).first, -1);  // TP is no slot
  EXPECT_TRUE(w.At(8, 64));
  EXPECT_EQ(w.StepAt(8, 64), 3);
  Shot("group_tp");

  for (uint8_t cursor = 11; cursor <= 15; ++cursor) {
    SCOPED_TRACE(cursor);
    SetUp();
    DATA3[D3_CURSOR] = cursor;
    DATA3[D3_MODE] = 0x10;
    DATA4[48] = cursor & 1;
    Draw(ScrGroup);
    EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "RES"_k, "ALL"_k, "SET"_k, "SPE1"_k}));
    EXPECT_EQ(GroupTop, 3);
    EXPECT_EQ(Bar(GX, GY, 9), std::make_pair(8, 3));
    EXPECT_EQ(Val(11), (cursor & 1) != 0 ? "rychle" : reinterpret_cast<const char*>("nastavitelná"_k));
    EXPECT_EQ(w.StepAt(8, 64), 0);
    if (cursor == 11 || cursor == 14) Shot("group_spe1_cursor" + std::to_string(cursor));
  }
}

// Program codes that the map does not name, or that lie past it: the slot
// shows "----" and the choice list highlights nothing.
TEST_F(Group, UnnamedProgramCodes) {
  for (uint8_t code : {11, 12, 15, 16, 200, 255}) {
    SCOPED_TRACE(code);
    SetUp();
    DATA3[D3_CURSOR] = 2;
    DATA3[D3_MODE] = 0x01;
    DATA4[37] = code;
    Draw(ScrGroup);
    EXPECT_EQ(Val(2), "----");
    EXPECT_EQ(Bar(GX, GY, 9), std::make_pair(2, 13));
    EXPECT_EQ(Bar(CX, CY, 9).first, -1);
    EXPECT_TRUE(w.At(158, 64));
    if (code == 16) Shot("group_code16");
  }
  // A cursor past the records: nothing highlighted, keys SET PGM.
  SetUp();
  DATA3[D3_CURSOR] = 16;
  DATA3[D3_MODE] = 0x01;
  Draw(ScrGroup);
  EXPECT_EQ(Str(BtnTexts), Str(kSetPgm));
  EXPECT_EQ(Bar(GX, GY, 9).first, -1);
  EXPECT_EQ(Bar(CX, CY, 9).first, -1);
  EXPECT_TRUE(w.At(8, 64));
}

constexpr int DX = 165, DY = 15;  // the dressing list, 3 rows

TEST_F(Group, DressKeys) {
  DATA5[33] = 1, DATA5[34] = 22, DATA5[35] = 133;
  DATA3[D3_CURSOR] = 1;
  Draw(ScrDress);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "RES"_k, "KAUD"_k, "SET"_k, "KAUD"_k}));
  EXPECT_EQ(Bar(DX, DY, 3), std::make_pair(1, 3));
  EXPECT_EQ(Val(0), "1");
  EXPECT_EQ(Val(1), "22");
  EXPECT_EQ(Val(2), "133");
  EXPECT_TRUE(w.At(148, 16));
  Shot("dress_cursor1");

  DATA3[D3_CURSOR] = 5;
  Draw(ScrDress);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
  EXPECT_EQ(Bar(DX, DY, 3).first, -1);
  Shot("dress_cursor5");

  Draw(ScrDressRun);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{"GO\x03" "TO"_k, "DIA"_k, "RES"_k, "DIA"_k}));
  Shot("dressrun");
}

// The running group screen: no keys, the wheel only when it is on Z.
TEST_F(Group, GroupRunWheel) {
  Draw(ScrGroupRun);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
  EXPECT_FALSE(w.At(141, 153));
  EXPECT_FALSE(w.At(141, 63));
  Shot("grouprun");
  DATA3[D3_MODE] = 0x28;
  Draw(ScrGroupRun);
  EXPECT_TRUE(w.At(141, 153));
  EXPECT_EQ(w.StepAt(141, 153), 2);
  Shot("grouprun_z");
}

}  // namespace
