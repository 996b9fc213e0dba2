// Group grinding (up to ten stored programs in turn) and wheel dressing:
// their set-up screens and running screens.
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
constexpr ListRec Slot(uint8_t n) { return ListRec{n, 5, 0, &DATA4[35 + n]}; }
constexpr ListRec Choice(uint8_t entry) { return ListRec{entry, 0, 0, nullptr}; }
}  // namespace

// The group slots 0..9 have no name: the list shows their program alone.
extern const std::array<const uint8_t*, 12> GroupNames;
constexpr std::array<const uint8_t*, 12> GroupNames{
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "TP="_k, "SPE1="_k,
};

// Indexed by the cursor; fields in DATA4.
extern const std::array<ListRec, 16> GroupRecs;
constexpr std::array<ListRec, 16> GroupRecs{
    Slot(0), Slot(1), Slot(2), Slot(3), Slot(4), Slot(5), Slot(6), Slot(7), Slot(8), Slot(9),
    ListRec{10, 3, 0, &DATA4[45]},  // TP, s24 thousandths
    ListRec{11, 6, 0, &DATA4[48]},  // SPE1: nastavitelná / rychle
    ListRec{11, 6, 0, &DATA4[48]},
    ListRec{11, 6, 0, &DATA4[48]},
    ListRec{11, 6, 0, &DATA4[48]},
    ListRec{11, 6, 0, &DATA4[48]},
};

// The programs that a group slot can hold.
constexpr std::array<const uint8_t*, 13> PgmChoices{
    "Pgm0"_k, "Pgm1"_k, "Pgm2"_k, "Pgm3"_k, "Pgm4"_k, "Pgm5"_k, "Pgm6"_k,
    "Pgm7"_k, "Pgm8"_k, "Pgm9"_k, "TP"_k,   "AB"_k,   "----"_k,
};

// Program code to its entry of PgmChoices (the row); 255: a code with no name.
constexpr std::array<ListRec, 16> PgmCodeMap{
    Choice(0),  Choice(1), Choice(2), Choice(3),  Choice(4),  Choice(5),   Choice(6), Choice(7),
    Choice(8),  Choice(9),
    Choice(10),   // 10 TP
    NoRec,        // 11
    NoRec,        // 12
    Choice(11),   // 13 AB
    Choice(12),   // 14 empty slot
    NoRec,        // 15
};
static_assert(PgmCodeMap[13].row == 11 && PgmCodeMap[14].row == 12 && PgmCodeMap[15].row == 255);

// The dressing list shows only the first three names.
extern const std::array<const uint8_t*, 9> DressNames;
constexpr std::array<const uint8_t*, 9> DressNames{
    "ABI="_k, "KAUD="_k, "NXD="_k, "ABI1="_k, "KAUD1="_k, "NXD1="_k, "ABI2="_k, "KAUD2="_k, "NXD2="_k,
};

// Indexed by the cursor; fields in DATA5.
extern const std::array<ListRec, 16> DressRecs;
constexpr std::array<ListRec, 16> DressRecs{
    ListRec{0, 1, 0, &DATA5[33]},  // ABI
    ListRec{1, 1, 0, &DATA5[34]},  // KAUD
    ListRec{2, 1, 0, &DATA5[35]},  // NXD
    NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec, NoRec,
};
static_assert(DressRecs[2].row == 2 && DressRecs[15].row == 255);

namespace {

// Pictograms of the symbol font: group 0x37 0x38, dressing 0x36, a
// five-pixel blank 0x15, then 0x22 0x23 (set-up) or 0x24 0x25 (running).
constexpr std::array<uint8_t, 6> GroupSetPic{0x37, 0x38, 0x15, 0x22, 0x23, 0};
constexpr std::array<uint8_t, 6> GroupRunPic{0x37, 0x38, 0x15, 0x24, 0x25, 0};
constexpr std::array<uint8_t, 5> DressSetPic{0x36, 0x15, 0x22, 0x23, 0};
constexpr std::array<uint8_t, 2> DressRunPic{0x36, 0};
// DIA in the large font: 0x7F is its narrow capital I.
constexpr std::array<uint8_t, 4> DiaTile{0x44, 0x7F, 0x41, 0};

constexpr uint8_t SLOTS = 10;  // rows 0..9 are the group slots
constexpr uint8_t ROW_TP = 10;
constexpr uint8_t EMPTY_SLOT = 12;  // "----" in PgmChoices

void Pictogram(const uint8_t* pic) { Text(65, 20, pic, 3, 0); }

// The entry of the program-choice list that names the program in a slot;
// 255 for a code that has no name or lies past the map.
uint8_t ChoiceOf(uint8_t code) {
  return code < PgmCodeMap.size() ? PgmCodeMap[code].row : 255;
}

}  // namespace

void ScrGroup() {
  ScrBkgr();
  Label("G"_k);
  Pictogram(GroupSetPic.data());

  const uint8_t mode = DATA3[D3_MODE];
  const bool edit = (mode & 1) != 0;
  const uint8_t row = CurRec(GroupRecs).row;
  BtnTexts[2] = "RES"_k;
  BtnTexts[3] = "ALL"_k;
  BtnTexts[4] = "SET"_k;
  if (row < GroupNames.size() && GroupNames[row] != nullptr) {
    strccpy(TxtBuf.data(), GroupNames[row], '=');
    BtnTexts[5] = TxtBuf.data();
  } else {
    BtnTexts[5] = "PGM"_k;
  }
  Buttons(BtnTexts);
  FmtList(GroupRecs, 16);
  // A slot whose program code has no name shows the empty-slot text
  // rather than whatever an earlier list left in its buffer.
  for (uint8_t i = 0; i < SLOTS; ++i)
    if (ChoiceOf(DATA4[35 + i]) == 255) strcpy_(ValBuf[i].data(), PgmChoices[EMPTY_SLOT]);
  List(25, 63, 116, 9, GroupNames.data(), ValPtr.data(), 12, row, &GroupTop,
       static_cast<uint8_t>(mode & 1));

  const bool choosing = edit && row < SLOTS;
  const uint8_t choice = choosing ? ChoiceOf(DATA4[35 + row]) : 255;
  List(175, 63, 81, 9, PgmChoices.data(), nullptr, 13, choice, &GroupPgmTop, 0);

  if (choosing)
    HandWheel(158, 64, 0);
  else
    HandWheel(8, 64, row == ROW_TP && (mode & 0x10) != 0 ? 3 : 0);
  Msg(25, row);
}

void ScrGroupRun() {
  ScrBkgr();
  Label("G"_k);
  Pictogram(GroupRunPic.data());
  PosPanel(1);
  Buttons(BtnTexts);
  const uint8_t mode = DATA3[D3_MODE];
  if ((mode & 0x08) != 0) HandWheel(141, 153, (mode & 0x20) != 0 ? 2 : 0);
  Msg(57, 0);
}

void ScrDress() {
  ScrBkgr();
  Label(DiaTile.data());
  Pictogram(DressSetPic.data());
  PosPanel(0);
  const uint8_t row = CurRec(DressRecs).row;
  if (row != 255) {
    strccpy(TxtBuf.data(), DressNames[row], '=');
    BtnTexts[2] = "RES"_k;
    BtnTexts[3] = TxtBuf.data();
    BtnTexts[4] = "SET"_k;
    BtnTexts[5] = TxtBuf.data();
  }
  Buttons(BtnTexts);
  FmtList(DressRecs, 16);
  List(165, 15, 91, 3, DressNames.data(), ValPtr.data(), 3, row, nullptr,
       static_cast<uint8_t>(DATA3[D3_MODE] & 1));
  HandWheel(148, 16, 0);
  StrokePanel(1);
  Msg(26, row);
}

void ScrDressRun() {
  ScrBkgr();
  Label(DiaTile.data());
  Pictogram(DressRunPic.data());
  PosPanel(0);
  BtnTexts[0] = "GO\x03" "TO"_k;  // 0x03: the system font's three-pixel blank
  BtnTexts[1] = "DIA"_k;
  BtnTexts[2] = "RES"_k;
  BtnTexts[3] = "DIA"_k;
  Buttons(BtnTexts);
  StrokePanel(1);
  Msg(64, 0);
}
