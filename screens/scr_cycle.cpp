// The single cycles: plunge (F and the dwell T) and traverse (INCL, INCR
// and the dwell DW), each with a set-up screen and a running screen.
#include <array>
#include <cstdint>

#include "graphics/fonts.h"
#include "graphics/kam.h"
#include "image/image.h"
#include "screens/listfmt.h"
#include "screens/panels.h"
#include "screens/screen.h"
#include "widgets/grutil.h"
#include "widgets/msg.h"
#include "widgets/util.h"

namespace {
constexpr ListRec NoRec{255, 0, 0, nullptr};
}  // namespace

extern const std::array<const uint8_t*, 2> PlungeSetNames;
constexpr std::array<const uint8_t*, 2> PlungeSetNames{"F="_k, "T="_k};

extern const std::array<const uint8_t*, 3> TravSetNames;
constexpr std::array<const uint8_t*, 3> TravSetNames{"INCL="_k, "INCR="_k, "DW="_k};

// Indexed by the cursor; fields in DATA1.
extern const std::array<ListRec, 16> PlungeSetRecs;
constexpr std::array<ListRec, 16> PlungeSetRecs{
    NoRec, NoRec, NoRec,
    ListRec{0, 2, 1, &DATA1[16]},  // 3  F, u16
    ListRec{1, 1, 0, &DATA1[9]},   // 4  T, u8
    NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec,
    ListRec{0, 0, 0, nullptr},     // 15 F again, no value, no step
};
static_assert(PlungeSetRecs[4].row == 1 && PlungeSetRecs[14].row == 255 && PlungeSetRecs[15].row == 0);

extern const std::array<ListRec, 16> TravSetRecs;
constexpr std::array<ListRec, 16> TravSetRecs{
    NoRec, NoRec, NoRec,
    ListRec{0, 4, 1, &DATA1[17]},  // 3  INCL, s8
    ListRec{1, 4, 1, &DATA1[19]},  // 4  INCR, s8
    ListRec{2, 1, 0, &DATA1[9]},   // 5  DW, u8
    NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec,
};
static_assert(TravSetRecs[5].row == 2 && TravSetRecs[15].row == 255);

namespace {

// Pictograms of the symbol font: plunge 0x30, traverse 0x31 0x32, a
// five-pixel blank 0x15, then 0x22 0x23 (set-up) or 0x24 0x25 (running).
constexpr std::array<uint8_t, 5> PlungeSetPic{0x30, 0x15, 0x22, 0x23, 0};
constexpr std::array<uint8_t, 6> TravSetPic{0x31, 0x32, 0x15, 0x22, 0x23, 0};
constexpr std::array<uint8_t, 5> PlungeRunPic{0x30, 0x15, 0x24, 0x25, 0};
constexpr std::array<uint8_t, 6> TravRunPic{0x31, 0x32, 0x15, 0x24, 0x25, 0};

constexpr uint8_t PHASE_DWELL = 4;

void Pictogram(const uint8_t* pic) { Text(65, 20, pic, 3, 0); }

// F2 RES and F3 SET with the current entry's name as their lower lines.
void EntryKeys(const uint8_t* name) {
  strccpy(TxtBuf.data(), name, '=');
  BtnTexts[2] = "RES"_k;
  BtnTexts[3] = TxtBuf.data();
  BtnTexts[4] = "SET"_k;
  BtnTexts[5] = TxtBuf.data();
}

// Keys of the running screens: WSP and RES X/Z only while no cycle runs.
void RunKeys(uint8_t phase, uint8_t mode) {
  if (phase == 0) {
    BtnTexts[0] = "WSP"_k;
    BtnTexts[2] = "RES"_k;
    BtnTexts[3] = (mode & 0x08) != 0 ? "Z"_k : "X"_k;
  }
  BtnTexts[6] = "X/Z"_k;
  TimerKey();
  Buttons(BtnTexts);
}

// The Z hand wheel of the running screens; false when the wheel is on X.
bool ZWheel(uint8_t mode) {
  if ((mode & 0x08) == 0) return false;
  HandWheel(141, 153, (mode & 0x20) != 0 ? 2 : 0);
  return true;
}

uint8_t XStep(uint8_t mode) { return (mode & 0x10) != 0 ? 1 : 0; }

}  // namespace

void ScrPlunge() {
  ScrBkgr();
  Label("P"_k);
  Pictogram(PlungeSetPic.data());
  PosPanel(1);
  const uint8_t mode = DATA3[D3_MODE];
  const ListRec& rec = CurRec(PlungeSetRecs);
  if (DATA3[D3_PHASE] == 0 && rec.row != 255) {
    EntryKeys(PlungeSetNames[rec.row]);
    BtnTexts[6] = "X/Z"_k;
  }
  Buttons(BtnTexts);
  FmtList(PlungeSetRecs, 16);
  List(165, 15, 91, 2, PlungeSetNames.data(), ValPtr.data(), 2, rec.row, nullptr,
       static_cast<uint8_t>(mode & 1));
  HandWheel(148, 16, (mode & 0x10) != 0 ? rec.step : 0);
  StrokePanel(0);
  Msg(21, rec.row);
}

void ScrTraverse() {
  ScrBkgr();
  Label("A"_k);
  Pictogram(TravSetPic.data());
  PosPanel(1);
  const uint8_t mode = DATA3[D3_MODE];
  const ListRec& rec = CurRec(TravSetRecs);
  if (DATA3[D3_PHASE] == 0 && rec.row != 255) EntryKeys(TravSetNames[rec.row]);
  Buttons(BtnTexts);
  FmtList(TravSetRecs, 16);
  List(165, 15, 91, 3, TravSetNames.data(), ValPtr.data(), 3, rec.row, nullptr,
       static_cast<uint8_t>(mode & 1));
  HandWheel(148, 16, (mode & 0x10) != 0 ? rec.step : 0);
  StrokePanel(0);
  Msg(22, rec.row);
}

void ScrPlungeRun() {
  ScrBkgr();
  Label("P"_k);
  Pictogram(PlungeRunPic.data());
  PosPanel(1);
  const uint8_t phase = DATA3[D3_PHASE];
  const uint8_t mode = DATA3[D3_MODE];
  RunKeys(phase, mode);

  uint8_t sel = 255;
  if (phase == PHASE_DWELL) {
    DATA1[9] = DATA3[D3_DWELL];  // the time left in place of T
    sel = 1;
  }
  FmtList(PlungeSetRecs, 16);
  List(165, 15, 91, 2, PlungeSetNames.data(), ValPtr.data(), 2, sel, nullptr, 1);
  if (!ZWheel(mode) && phase == 0) HandWheel(141, 63, XStep(mode));
  StrokePanel(2);
  Msg(53, 0);
}

void ScrTraverseRun() {
  ScrBkgr();
  Label("A"_k);
  Pictogram(TravRunPic.data());
  PosPanel(1);
  const uint8_t phase = DATA3[D3_PHASE];
  const uint8_t mode = DATA3[D3_MODE];
  const uint8_t stroke = DATA3[51];
  RunKeys(phase, mode);

  uint8_t sel = 255;
  if (phase == PHASE_DWELL) {
    DATA1[9] = DATA3[D3_DWELL];  // the time left in place of DW
    sel = 2;
  }
  if (phase != 0) {  // the active reversal names the infeed
    if ((stroke & 0x80) != 0)
      sel = 0;
    else if ((stroke & 0x10) != 0)
      sel = 1;
  }
  FmtList(TravSetRecs, 16);
  List(165, 15, 91, 3, TravSetNames.data(), ValPtr.data(), 3, sel, nullptr, 1);
  if (!ZWheel(mode)) {
    HandWheel(141, 63, XStep(mode));
    if ((stroke & 0x90) != 0 && phase != 0) HandWheel(148, 16, XStep(mode));
  }
  StrokePanel(2);
  Msg(54, 0);
}
