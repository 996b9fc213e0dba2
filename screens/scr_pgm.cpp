// The grinding programs 0..9: plunge (P) and traverse (A), each with an
// editing screen and a running screen.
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

extern const std::array<const uint8_t*, 16> PlungeNames;
constexpr std::array<const uint8_t*, 16> PlungeNames{
    "FV="_k, "X0="_k, "X1="_k,  "X2="_k,  "F1="_k,  "F2="_k,  "F3="_k,  "T1="_k,
    "T2="_k, "T3="_k, "Oz1="_k, "Oz2="_k, "Oz3="_k, "Oo1="_k, "Oo2="_k, "Oo3="_k,
};

extern const std::array<const uint8_t*, 18> TravNames;
constexpr std::array<const uint8_t*, 18> TravNames{
    "FV="_k,  "X0="_k,  "X1="_k,  "X2="_k,  "RIN="_k, "MIN="_k, "FIN="_k, "FINC="_k, "DW1="_k,
    "DW2="_k, "DW3="_k, "UVR="_k, "Oz1="_k, "Oz2="_k, "Oz3="_k, "Oo1="_k, "Oo2="_k,  "Oo3="_k,
};

// Indexed by the cursor; fields in DATA1.
extern const std::array<ListRec, 22> PlungeRecs;
constexpr std::array<ListRec, 22> PlungeRecs{{
    NoRec,                          // 0
    {0, 3, 3, &DATA1[11]},          // 1  FV, s24 thousandths
    {1, 3, 1, &DATA1[6]},           // 2  X0
    {2, 3, 1, &DATA1[24]},          // 3  X1
    {3, 3, 1, &DATA1[27]},          // 4  X2
    NoRec,                          // 5
    {4, 2, 1, &DATA1[16]},          // 6  F1, u16
    {5, 2, 1, &DATA1[18]},          // 7  F2
    {6, 2, 1, &DATA1[20]},          // 8  F3
    NoRec,                          // 9
    {7, 1, 0, &DATA1[9]},           // 10 T1, u8
    {8, 1, 0, &DATA1[10]},          // 11 T2
    {9, 1, 0, &DATA1[14]},          // 12 T3
    NoRec, NoRec, NoRec,            // 13..15
    {10, 1, 0, &DATA1[37]},         // 16 Oz1
    {11, 1, 0, &DATA1[38]},         // 17 Oz2
    {12, 1, 0, &DATA1[39]},         // 18 Oz3
    {13, 1, 0, &DATA1[40]},         // 19 Oo1
    {14, 1, 0, &DATA1[41]},         // 20 Oo2
    {15, 1, 0, &DATA1[42]},         // 21 Oo3
}};
static_assert(PlungeRecs[16].row == 10 && PlungeRecs[21].field == &DATA1[42]);

extern const std::array<ListRec, 24> TravRecs;
constexpr std::array<ListRec, 24> TravRecs{{
    NoRec,                          // 0
    {0, 3, 3, &DATA1[11]},          // 1  FV, s24 thousandths
    {1, 3, 1, &DATA1[6]},           // 2  X0
    {2, 3, 1, &DATA1[24]},          // 3  X1
    {3, 3, 1, &DATA1[27]},          // 4  X2
    NoRec,                          // 5
    {4, 2, 1, &DATA1[16]},          // 6  RIN, u16
    {5, 2, 1, &DATA1[18]},          // 7  MIN
    {6, 2, 1, &DATA1[20]},          // 8  FIN
    {7, 2, 1, &DATA1[22]},          // 9  FINC
    {8, 1, 0, &DATA1[9]},           // 10 DW1, u8
    {9, 1, 0, &DATA1[10]},          // 11 DW2
    {10, 1, 0, &DATA1[14]},         // 12 DW3
    NoRec,                          // 13
    {11, 1, 0, &DATA1[35]},         // 14 UVR
    NoRec,                          // 15
    {12, 1, 0, &DATA1[37]},         // 16 Oz1
    {13, 1, 0, &DATA1[38]},         // 17 Oz2
    {14, 1, 0, &DATA1[39]},         // 18 Oz3
    {15, 1, 0, &DATA1[40]},         // 19 Oo1
    {16, 1, 0, &DATA1[41]},         // 20 Oo2
    {17, 1, 0, &DATA1[42]},         // 21 Oo3
    NoRec,                          // 22
    {0, 0, 0, nullptr},             // 23 FV again, no value
}};
static_assert(TravRecs[14].row == 11 && TravRecs[23].row == 0 && TravRecs[22].row == 255);

namespace {

// Symbol font: plunge 0x30, traverse 0x31 0x32, a five-pixel blank 0x15,
// then 0x22 0x23 (editing) or 0x24 0x25 (running).
constexpr std::array<uint8_t, 5> PlungePgmPic{0x30, 0x15, 0x22, 0x23, 0};
constexpr std::array<uint8_t, 6> TravPgmPic{0x31, 0x32, 0x15, 0x22, 0x23, 0};
constexpr std::array<uint8_t, 5> PlungeRunPic{0x30, 0x15, 0x24, 0x25, 0};
constexpr std::array<uint8_t, 6> TravRunPic{0x31, 0x32, 0x15, 0x24, 0x25, 0};

// A phase of a running program: the entry it highlights, the DATA1 byte
// that shows the running dwell time (0: none) and the stroke bar flags.
struct Phase {
  uint8_t phase;
  uint8_t entry;
  uint8_t dwell;
  uint8_t bar;
};

constexpr std::array<Phase, 8> PlungePhases{{
    {2, 4, 0, 2},     // F1
    {3, 7, 9, 2},     // T1, dwell
    {4, 5, 0, 2},     // F2
    {6, 8, 10, 2},    // T2, dwell
    {7, 6, 0, 2},     // F3
    {8, 9, 14, 2},    // T3, dwell
    {13, 255, 0, 0x80},
    {14, 255, 0, 0x80},
}};

constexpr std::array<Phase, 14> TravPhases{{
    {3, 4, 0, 2},     // RIN
    {4, 4, 0, 2},
    {5, 4, 0, 2},
    {7, 4, 0, 2},
    {6, 8, 9, 2},     // DW1, dwell
    {9, 6, 0, 2},     // FIN
    {10, 6, 0, 2},
    {11, 6, 0, 2},
    {13, 10, 14, 2},  // DW3, dwell
    {15, 255, 0, 0x80},
    {20, 5, 0, 2},    // MIN
    {21, 5, 0, 2},
    {23, 5, 0, 2},
    {22, 9, 10, 2},   // DW2, dwell
}};

constexpr Phase NoPhase{0, 255, 0, 2};

const Phase& PhaseOf(std::span<const Phase> table, uint8_t phase) {
  for (const Phase& p : table)
    if (p.phase == phase) return p;
  return NoPhase;
}

// Which rows carry which F2 key on an editing screen.
struct PgmKind {
  uint8_t letter;
  const uint8_t* pic;
  std::span<const ListRec> recs;
  std::span<const uint8_t* const> names;
  bool (*reset)(uint8_t row);    // F2 "RES"
  bool (*percent)(uint8_t row);  // F2 "100%"
  uint8_t* top;
  uint8_t msg;
};

bool PlungeRes(uint8_t row) { return row > 3 && row < 10; }
bool PlungePercent(uint8_t row) { return row > 9; }
bool TravRes(uint8_t row) { return row > 3 && row < 11 && row != 7; }
bool TravPercent(uint8_t row) { return row > 11; }

// Mode tile: the letter and the program digit '0' + n.
void PgmTile(uint8_t letter) {
  TxtBuf[0] = letter;
  TxtBuf[1] = static_cast<uint8_t>('0' + DATA3[D3_PGM]);
  TxtBuf[2] = 0;
  Label(TxtBuf.data());
}

void PgmEdit(const PgmKind& k) {
  ScrBkgr();
  PgmTile(k.letter);
  Text(65, 20, k.pic, 3, 0);
  PosPanel(3);

  const ListRec& rec = CurRec(k.recs);
  const uint8_t row = rec.row;
  if (row < k.names.size()) {
    strccpy(TxtBuf.data(), k.names[row], '=');
    BtnTexts[4] = "SET"_k;
    BtnTexts[5] = TxtBuf.data();
    if (k.reset(row)) {
      BtnTexts[2] = "RES"_k;
      BtnTexts[3] = TxtBuf.data();
    }
    if (k.percent(row)) {
      BtnTexts[2] = "100%"_k;
      BtnTexts[3] = TxtBuf.data();
    }
  }
  Buttons(BtnTexts);

  FmtList(k.recs, static_cast<uint8_t>(k.recs.size()));
  List(165, 15, 91, 12, k.names.data(), ValPtr.data(), static_cast<uint8_t>(k.names.size()), row,
       k.top, DATA3[D3_MODE] & 0x01);
  HandWheel(148, 16, (DATA3[D3_MODE] & 0x10) != 0 ? rec.step : 0);
  StrokePanel(0);
  Msg(k.msg, row);
}

struct RunKind {
  uint8_t letter;
  const uint8_t* pic;
  std::span<const ListRec> recs;
  std::span<const uint8_t* const> names;
  uint8_t entries;  // visible rows and entries: the parameters up to the dwells
  std::span<const Phase> phases;
  uint8_t msg;
};

void PgmRun(const RunKind& k) {
  const uint8_t phase = DATA3[D3_PHASE];
  const uint8_t mode = DATA3[D3_MODE];
  ScrBkgr();
  PgmTile(k.letter);
  Text(65, 20, k.pic, 3, 0);
  PosPanel(3);

  if ((mode & 0x80) != 0 && phase == 0) {
    BtnTexts[0] = "SET"_k;
    BtnTexts[1] = "OFFS"_k;
  } else {
    BtnTexts[0] = "GO\x03TO"_k;  // 0x03: a three-pixel blank
    BtnTexts[1] = "WSP"_k;
  }
  BtnTexts[6] = "X/Z"_k;
  TimerKey();
  Buttons(BtnTexts);

  // In a dwell phase the list shows the time left instead of the set time.
  const Phase& p = PhaseOf(k.phases, phase);
  if (p.dwell != 0) DATA1[p.dwell] = DATA3[D3_DWELL];

  FmtList(k.recs, 16);
  List(165, 15, 91, k.entries, k.names.data(), ValPtr.data(), k.entries, p.entry, nullptr, 1);
  if ((mode & 0x84) != 0 && phase == 0) HandWheel(141, 93, 0);
  StrokePanel(p.bar);
  Msg(k.msg, 0);
}

}  // namespace

void ScrPlungePgm() {
  PgmEdit({'P', PlungePgmPic.data(), PlungeRecs, PlungeNames, PlungeRes, PlungePercent,
           &PlungePgmTop, 16});
}

void ScrTraversePgm() {
  PgmEdit({'A', TravPgmPic.data(), TravRecs, TravNames, TravRes, TravPercent, &TravPgmTop, 17});
}

void ScrPlungePgmRun() {
  PgmRun({'P', PlungeRunPic.data(), PlungeRecs, PlungeNames, 10, PlungePhases, 48});
}

void ScrTraversePgmRun() {
  PgmRun({'A', TravRunPic.data(), TravRecs, TravNames, 12, TravPhases, 49});
}
