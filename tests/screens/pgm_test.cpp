/*
 * Drives the program lists and running screens through Screen and checks key captions, formatted
 * values, the highlighted row, the message line and the hand wheel. SetUp loads one full program
 * into the data image; Pass then sets the screen, cursor, mode and phase bytes and draws. Results
 * are read from BtnTexts, ValBuf and the canvas. Parts of a picture must be copied before the
 * expected part is drawn, because both use the same canvas.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kam.h"
#include "image/image.h"
#include "link/com.h"
#include "screens/screen.h"
#include "tests/screens/golden.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"
#include "widgets/msg.h"

namespace {

// Values of the screen byte. The edit lists are 26 and 33, the running screens 27 and 32, so the
// two pairs run in opposite order.
constexpr uint8_t PLUNGE = 26, PLUNGE_RUN = 27, TRAV_RUN = 32, TRAV = 33;

void S24(uint8_t* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  p[0] = static_cast<uint8_t>(u >> 16);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u);
}

std::string K(const uint8_t* t) { return t == nullptr ? "" : reinterpret_cast<const char*>(t); }

std::vector<std::string> Keys() {
  std::vector<std::string> k;
  for (const uint8_t* t : BtnTexts) k.push_back(K(t));
  return k;
}

// A program with a value in every parameter.
void Program() {
  S24(&DATA1[11], 1500);   // FV
  S24(&DATA1[6], 25000);   // X0
  S24(&DATA1[24], 24500);  // X1
  S24(&DATA1[27], 24000);  // X2
  // Two bytes, high one first: 0x01 0x2C is 256 + 44 = 300.
  DATA1[16] = 0x01;        // F1 / RIN 300
  DATA1[17] = 0x2C;
  DATA1[19] = 150;         // F2 / MIN
  DATA1[21] = 40;          // F3 / FIN
  DATA1[23] = 5;           // FINC
  DATA1[9] = 30;           // T1 / DW1
  DATA1[10] = 20;          // T2 / DW2
  DATA1[14] = 10;          // T3 / DW3
  DATA1[35] = 2;           // UVR
  // Bytes 37 to 42 get 100 down to 95. The values differ, so a row that reads the wrong one of
  // these bytes shows; the last one, Oo3, must read 95.
  for (int i = 0; i < 6; ++i) DATA1[37 + i] = static_cast<uint8_t>(100 - i);
  S24(&DATA1[46], 15);     // Offset
  S24(&DATA3[42], 24800);
  S24(&DATA3[3], 24800);
  DATA3[34] = 90;
  S24(&DATA3[6], 100000);
  S24(&DATA3[13], 30000);
  S24(&DATA3[16], -30000);
  DATA3[51] = 0x90;
  DATA6[4] = 1;
}

class Pgm : public ::testing::Test {
 protected:
  void SetUp() override {
    GoldenInit();
    ResetScreens();
    Program();
  }
  // The defaults clear mode and phase, so neither carries over from the previous pass. Other data,
  // such as the program number or the blink flag, must be set before the call, since it draws at
  // once.
  void Pass(uint8_t id, uint8_t cursor, uint8_t mode = 0, uint8_t phase = 0) {
    DATA3[D3_SCREEN] = id;
    DATA3[D3_CURSOR] = cursor;
    DATA3[D3_MODE] = mode;
    DATA3[D3_PHASE] = phase;
    Screen();
  }
};

// The list at (165, 15), width 91: the bar of visible row i fills
// x 167..249 (scrolling list) or 167..254, rows 15 + 13 i + 2 .. + 14.
bool BarOnRow(int i, int colour, int x2) {
  // Row 4, for example, covers y 69 to 81. The probe at x2 is the bar's last column: 249 beside a
  // scroll track, 254 when the rows fit.
  return canvas::All(colour, 167, 17 + 13 * i, 168, 29 + 13 * i) && canvas::Px(x2, 17 + 13 * i) == colour;
}
bool NoBar() {
  return canvas::Ink(3, 167, 17, 254, 174).empty() && canvas::Ink(13, 167, 17, 254, 174).empty();
}

// The message line region, compared with Msg drawn alone.
std::vector<uint8_t> MsgRegion() { return CanvasPixels(8, 203, 261, 229); }
std::vector<uint8_t> MsgAlone(uint8_t kind, uint8_t index) {
  canvas::Clear(14);
  Msg(kind, index);
  return MsgRegion();
}

// Step glyph rows of the hand wheel at (148, 16): rows 16..21.
bool StepGlyph() { return !canvas::Ink(0, 148, 16, 162, 21).empty(); }

TEST_F(Pgm, CursorOnARecordWithoutRow) {
  for (uint8_t id : {PLUNGE, TRAV})
    for (uint8_t cursor : {0, 5, 13, 15, 24, 200, 255}) {  // past the table too
      // Both the edit bit and the step glyph bit are set, so the missing bar and glyph come from
      // the record and not from the mode.
      Pass(id, cursor, 0x11);
      EXPECT_EQ(Keys(), (std::vector<std::string>(8))) << int(id) << " cursor " << int(cursor);
      EXPECT_TRUE(NoBar()) << int(id) << " cursor " << int(cursor);
      EXPECT_FALSE(StepGlyph());
      const auto shown = MsgRegion();
      EXPECT_EQ(shown, MsgAlone(id == PLUNGE ? 16 : 17, 255)) << int(cursor);
    }
}

TEST_F(Pgm, PlungeKeysByRow) {
  struct Case {
    uint8_t cursor;
    std::vector<std::string> keys;
    uint8_t row;  // entry, and the message line's help index
    int bar;      // visible row of the bar
  };
  // The cursor counts records, some of which have no row, so cursor 6 is row 4 and cursor 12 is
  // row 9. With twelve rows visible, row 15 scrolls the list by 4 and lands on visible row 11. The
  // Oz1 and Oo3 rows offer 100% where F1 and T3 offer RES.
  const std::vector<Case> cases{
      {1, {"", "", "", "", "SET", "FV", "", ""}, 0, 0},
      {4, {"", "", "", "", "SET", "X2", "", ""}, 3, 3},
      {6, {"", "", "RES", "F1", "SET", "F1", "", ""}, 4, 4},
      {12, {"", "", "RES", "T3", "SET", "T3", "", ""}, 9, 9},
      {16, {"", "", "100%", "Oz1", "SET", "Oz1", "", ""}, 10, 10},
      {21, {"", "", "100%", "Oo3", "SET", "Oo3", "", ""}, 15, 11},  // list scrolled by 4
  };
  for (const Case& c : cases) {
    // The scroll position outlives a pass, so it is reset to make the bar rows independent of the
    // case before.
    PlungePgmTop = 0;
    Pass(PLUNGE, c.cursor, 0x01);
    EXPECT_EQ(Keys(), c.keys) << "cursor " << int(c.cursor);
    EXPECT_TRUE(BarOnRow(c.bar, 13, 249)) << "cursor " << int(c.cursor);  // edit style
    const auto shown = MsgRegion();
    EXPECT_EQ(shown, MsgAlone(16, c.row)) << "cursor " << int(c.cursor);
  }
  EXPECT_EQ(PlungePgmTop, 4);
}

TEST_F(Pgm, TraverseKeysByRow) {
  struct Case {
    uint8_t cursor;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases{
      {6, {"", "", "RES", "RIN", "SET", "RIN", "", ""}},
      {9, {"", "", "", "", "SET", "FINC", "", ""}},
      {10, {"", "", "RES", "DW1", "SET", "DW1", "", ""}},
      {12, {"", "", "RES", "DW3", "SET", "DW3", "", ""}},
      {14, {"", "", "", "", "SET", "UVR", "", ""}},
      {16, {"", "", "100%", "Oz1", "SET", "Oz1", "", ""}},
      {23, {"", "", "", "", "SET", "FV", "", ""}},
  };
  for (const Case& c : cases) {
    Pass(TRAV, c.cursor);
    EXPECT_EQ(Keys(), c.keys) << "cursor " << int(c.cursor);
  }
  // Cursor 23 stands on FV again: first row highlighted, normal style.
  TravPgmTop = 0;
  Pass(TRAV, 23);
  EXPECT_TRUE(BarOnRow(0, 3, 249));
}

TEST_F(Pgm, ListValuesAndStepGlyph) {
  Pass(PLUNGE, 1, 0x10);
  // Rows do not follow byte order: row 9 is T3 from byte 14 and row 15 is Oo3 from byte 42.
  EXPECT_EQ(K(ValBuf[0].data()), "1.500");
  EXPECT_EQ(K(ValBuf[4].data()), "300");
  EXPECT_EQ(K(ValBuf[9].data()), "10");
  EXPECT_EQ(K(ValBuf[15].data()), "95");
  // FV carries step glyph 3, drawn because bit 4 of the mode flags is set.
  const auto shown = CanvasPixels(148, 16, 162, 37);
  canvas::Clear(14);
  HandWheel(148, 16, 3);
  EXPECT_EQ(shown, CanvasPixels(148, 16, 162, 37));
  Pass(TRAV, 9, 0x10);
  EXPECT_EQ(K(ValBuf[7].data()), "5");
  EXPECT_EQ(K(ValBuf[11].data()), "2");
  EXPECT_EQ(K(ValBuf[17].data()), "95");
  EXPECT_TRUE(StepGlyph());
  Pass(TRAV, 14, 0x10);  // UVR: no step glyph
  EXPECT_FALSE(StepGlyph());
}

TEST_F(Pgm, ProgramNumberInTheTile) {
  for (uint8_t n : {0, 7, 10}) {
    DATA3[D3_PGM] = n;
    Pass(PLUNGE, 0);
    // For 10 this is the character after 9, code 58: the number takes one character.
    const std::string want{'P', static_cast<char>('0' + n)};
    EXPECT_EQ(K(TxtBuf.data()), want);
    const auto tile = CanvasPixels(10, 10, 54, 54);
    canvas::Clear(14);
    Label(TxtBuf.data());
    EXPECT_EQ(tile, CanvasPixels(10, 10, 54, 54)) << int(n);
  }
}

TEST_F(Pgm, RunningDwellShowsTheTimeLeft) {
  DATA3[D3_DWELL] = 12;
  // Phase 3 copies the dwell byte over T1 in the program data, so 12 replaces the 30 loaded by
  // SetUp and the list shows the time left.
  Pass(PLUNGE_RUN, 0, 0, 3);
  EXPECT_EQ(DATA1[9], 12);
  EXPECT_EQ(K(ValBuf[7].data()), "12");
  EXPECT_TRUE(BarOnRow(7, 13, 254));  // T1, ten rows fit: no scroll track
  // The traverse program's dwell phases.
  struct Case {
    uint8_t phase, byte, row;
  };
  for (const Case c : {Case{6, 9, 8}, Case{22, 10, 9}, Case{13, 14, 10}}) {
    // Reloads the times, because a dwell pass overwrites the program's own byte.
    Program();
    DATA3[D3_DWELL] = 7;
    Pass(TRAV_RUN, 0, 0, c.phase);
    EXPECT_EQ(DATA1[c.byte], 7) << int(c.phase);
    EXPECT_EQ(K(ValBuf[c.row].data()), "7");
    EXPECT_TRUE(BarOnRow(c.row, 13, 254)) << int(c.phase);
  }
}

TEST_F(Pgm, RunningPhasesHighlight) {
  struct Case {
    uint8_t id, phase;
    int row;  // -1 none
  };
  // The mode is 0, yet the bar comes in colour 13, the one the edit lists show in edit mode.
  // Phases 3 and 7 of the traverse share row 4, and a phase without a row, such as 5 of the
  // plunge, must leave the list plain.
  const std::vector<Case> cases{
      {PLUNGE_RUN, 0, -1}, {PLUNGE_RUN, 2, 4},  {PLUNGE_RUN, 4, 5},  {PLUNGE_RUN, 7, 6},
      {PLUNGE_RUN, 8, 9},  {PLUNGE_RUN, 5, -1}, {PLUNGE_RUN, 13, -1}, {TRAV_RUN, 3, 4},
      {TRAV_RUN, 7, 4},    {TRAV_RUN, 11, 6},   {TRAV_RUN, 21, 5},   {TRAV_RUN, 15, -1},
      {TRAV_RUN, 8, -1},
  };
  for (const Case& c : cases) {
    Pass(c.id, 0, 0, c.phase);
    if (c.row < 0)
      EXPECT_TRUE(NoBar()) << int(c.id) << " phase " << int(c.phase);
    else
      EXPECT_TRUE(BarOnRow(c.row, 13, 254)) << int(c.id) << " phase " << int(c.phase);
  }
}

TEST_F(Pgm, EndPhaseBlinksTheCentreMarker) {
  // Left dwell 4 s, right 0 s, edit mode on: the end phase passes no bit 1,
  // so only the left window shows.
  DATA3[52] = 0;
  DATA3[53] = 4;
  for (auto [id, phase] : {std::pair{PLUNGE_RUN, 13}, std::pair{PLUNGE_RUN, 14},
                           std::pair{TRAV_RUN, 15}}) {
    for (uint8_t blink : {0x00, 0xFF}) {
      bflag.store(blink);
      Pass(id, 0, 0x01, static_cast<uint8_t>(phase));
      // Table marker at columns 130..138, rows 184..193: grey while blinking off.
      EXPECT_EQ(canvas::Px(134, 188), blink != 0 ? 11 : 14) << int(id) << " " << int(phase);
      EXPECT_TRUE(NoBar());
    }
    EXPECT_TRUE(canvas::Ink(15, 212, 182, 258, 186).empty());   // no right window
    EXPECT_FALSE(canvas::Ink(15, 10, 182, 56, 186).empty());     // left window
  }
  // Outside the end phases the marker does not blink and a 0 s window shows in edit mode.
  bflag.store(0);
  Pass(PLUNGE_RUN, 0, 0x01, 2);
  EXPECT_EQ(canvas::Px(134, 188), 11);
  EXPECT_FALSE(canvas::Ink(15, 212, 182, 258, 186).empty());
}

TEST_F(Pgm, RunningKeysAndOffsetWheel) {
  struct Case {
    uint8_t id, mode, phase, timers;
    std::vector<std::string> keys;
    bool wheel;
  };
  const std::string go = "GO\x03TO";
  // SET and OFFS need mode bit 7 and phase 0. The wheel needs phase 0 as well, with bit 7 or bit 2
  // set. SET and T depend on the timers byte alone here, because Program leaves both reversal bits
  // set.
  const std::vector<Case> cases{
      {PLUNGE_RUN, 0x80, 0, 0, {"SET", "OFFS", "", "", "", "", "X/Z", ""}, true},
      {PLUNGE_RUN, 0x80, 2, 0, {go, "WSP", "", "", "", "", "X/Z", ""}, false},
      {PLUNGE_RUN, 0x04, 0, 0, {go, "WSP", "", "", "", "", "X/Z", ""}, true},
      {PLUNGE_RUN, 0x00, 0, 1, {go, "WSP", "", "", "SET", "T", "X/Z", ""}, false},
      {TRAV_RUN, 0x84, 0, 1, {"SET", "OFFS", "", "", "SET", "T", "X/Z", ""}, true},
      {TRAV_RUN, 0x04, 3, 0, {go, "WSP", "", "", "", "", "X/Z", ""}, false},
  };
  for (const Case& c : cases) {
    DATA6[4] = c.timers;
    Pass(c.id, 0, c.mode, c.phase);
    EXPECT_EQ(Keys(), c.keys) << int(c.id) << " mode " << std::hex << int(c.mode);
    EXPECT_EQ(canvas::Ink(13, 141, 100, 155, 114).empty(), !c.wheel) << int(c.id);
  }
}

// --- golden pictures ------------------------------------------------------

TEST_F(Pgm, GoldenPlungeEditOz1) {
  DATA3[D3_PGM] = 3;
  Pass(PLUNGE, 16, 0x01);
  ExpectGolden("pgm_plunge_edit_oz1");
}

TEST_F(Pgm, GoldenPlungeNoRecord) {
  DATA3[D3_PGM] = 10;
  Pass(PLUNGE, 5, 0x10);
  ExpectGolden("pgm_plunge_cursor5");
}

TEST_F(Pgm, GoldenTraverseEditFinc) {
  DATA3[D3_PGM] = 1;
  Pass(TRAV, 9, 0x10);
  ExpectGolden("pgm_traverse_edit_finc");
}

TEST_F(Pgm, GoldenTraverseEditScrolled) {
  DATA3[D3_PGM] = 1;
  // Cursor 21 is row 17, beyond the visible rows, so the list must scroll.
  Pass(TRAV, 21, 0x01);
  ExpectGolden("pgm_traverse_edit_oo3");
}

TEST_F(Pgm, GoldenPlungeRunDwell) {
  DATA3[D3_DWELL] = 12;
  Pass(PLUNGE_RUN, 0, 0, 3);
  ExpectGolden("pgm_plunge_run_t1");
}

TEST_F(Pgm, GoldenPlungeRunEnd) {
  DATA3[53] = 4;
  // With the blink flag at 0 the centre marker is drawn grey, and fixing it keeps the picture
  // repeatable.
  bflag.store(0);
  Pass(PLUNGE_RUN, 0, 0x01, 13);
  ExpectGolden("pgm_plunge_run_end");
}

TEST_F(Pgm, GoldenTraverseRunOffset) {
  DATA3[D3_PGM] = 2;
  Pass(TRAV_RUN, 0, 0x80, 0);
  ExpectGolden("pgm_traverse_run_offs");
}

}  // namespace
