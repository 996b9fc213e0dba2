// The selection menu (screen id 3): the list of programs and machine
// functions chosen by the menu code, the program tile, the info line, the
// wheel and password entries, and the machine parameters P1..P59.
#include <array>
#include <cstdint>

#include "graphics/fonts.h"
#include "graphics/kam.h"
#include "image/image.h"
#include "screens/listfmt.h"
#include "screens/screen.h"
#include "widgets/grutil.h"
#include "widgets/msg.h"
#include "widgets/util.h"

namespace {
constexpr ListRec NoRec{255, 0, 0, nullptr};
constexpr ListRec Prm(uint8_t row, uint8_t format, const uint8_t* field) {
  return ListRec{row, format, 0, field};
}
}  // namespace

extern const std::array<const uint8_t*, 22> MenuNames;
constexpr std::array<const uint8_t*, 22> MenuNames{
    "Pgm 0"_k, "Pgm 1"_k, "Pgm 2"_k, "Pgm 3"_k, "Pgm 4"_k, "Pgm 5"_k,
    "Pgm 6"_k, "Pgm 7"_k, "Pgm 8"_k, "Pgm 9"_k, "A"_k, "P"_k,
    "K/K"_k, "Skupinové broušení"_k, "Korekce"_k, "Rovinné orovnávání"_k,
    "Rízení otáček kotouče"_k, "Sériová komunikace"_k, "Šířka kotouče"_k,
    "K/K prumer kotouče"_k, "Set Up"_k, "Parametry"_k,
};

extern const std::array<const uint8_t*, 5> CycleTexts;
constexpr std::array<const uint8_t*, 5> CycleTexts{
    "Zápich"_k,           // 0 plunge
    "Podélné broušení"_k, // 1 traverse
    "Zadej heslo: "_k,    // 2 password entry
    "Postupný zápich"_k,  // 3 progressive plunge
    "Koonkáv/Konvexní broušení"_k,
};

extern const std::array<const uint8_t*, 59> PrmNames;
constexpr std::array<const uint8_t*, 59> PrmNames{
    "P1="_k,  "P2="_k,  "P3="_k,  "P4="_k,  "P5="_k,  "P6="_k,  "P7="_k,  "P8="_k,
    "P9="_k,  "P10="_k, "P11="_k, "P12="_k, "P13="_k, "P14="_k, "P15="_k, "P16="_k,
    "P17="_k, "P18="_k, "P19="_k, "P20="_k, "P21="_k, "P22="_k, "P23="_k, "P24="_k,
    "P25="_k, "P26="_k, "P27="_k, "P28="_k, "P29="_k, "P30="_k, "P31="_k, "P32="_k,
    "P33="_k, "P34="_k, "P35="_k, "P36="_k, "P37="_k, "P38="_k, "P39="_k, "P40="_k,
    "P41="_k, "P42="_k, "P43="_k, "P44="_k, "P45="_k, "P46="_k, "P47="_k, "P48="_k,
    "P49="_k, "P50="_k, "P51="_k, "P52="_k, "P53="_k, "P54="_k, "P55="_k, "P56="_k,
    "P57="_k, "P58="_k, "P59="_k,
};

// Record n (the cursor) lists parameter Pn on row n - 1. Formats: 1 u8,
// 3 s24 thousandths, 4 s8, 7 check box, 8 in/mm, 9 HDAPT/HTPAD, 10 probe
// code; 0 lists the name with no value.
extern const std::array<ListRec, 64> PrmRecs;
constexpr std::array<ListRec, 64> PrmRecs{
    NoRec,
    Prm(0, 1, &DATA2[0]),     // P1
    Prm(1, 1, &DATA2[1]),     // P2
    Prm(2, 1, &DATA2[2]),     // P3
    Prm(3, 4, &DATA2[3]),     // P4
    Prm(4, 4, &DATA2[4]),     // P5
    Prm(5, 1, &DATA2[6]),     // P6
    Prm(6, 1, &DATA2[7]),     // P7
    Prm(7, 1, &DATA2[5]),     // P8
    Prm(8, 1, &DATA2[12]),    // P9
    Prm(9, 4, &DATA2[13]),    // P10
    Prm(10, 4, &DATA2[14]),   // P11
    Prm(11, 1, &DATA2[16]),   // P12
    Prm(12, 1, &DATA2[17]),   // P13
    Prm(13, 1, &DATA2[15]),   // P14
    Prm(14, 1, &DATA2[22]),   // P15
    Prm(15, 1, &DATA2[23]),   // P16
    Prm(16, 8, &DATA2[24]),   // P17 in/mm
    Prm(17, 1, &DATA2[25]),   // P18
    Prm(18, 9, &DATA2[26]),   // P19 HDAPT/HTPAD
    Prm(19, 3, &DATA2[27]),   // P20
    Prm(20, 3, &DATA2[30]),   // P21
    Prm(21, 1, &DATA2[33]),   // P22
    Prm(22, 1, &DATA2[34]),   // P23
    Prm(23, 3, &DATA2[35]),   // P24
    Prm(24, 7, &DATA2[38]),   // P25 check box
    Prm(25, 0, nullptr),      // P26
    Prm(26, 0, nullptr),      // P27
    Prm(27, 1, &DATA2[41]),   // P28
    Prm(28, 1, &DATA2[42]),   // P29
    Prm(29, 0, nullptr),      // P30
    Prm(30, 0, nullptr),      // P31
    Prm(31, 7, &DATA2[48]),   // P32 check box
    Prm(32, 7, &DATA2[49]),   // P33 check box
    Prm(33, 1, &DATA2[50]),   // P34
    Prm(34, 1, &DATA2[51]),   // P35
    Prm(35, 0, nullptr),      // P36
    Prm(36, 7, &DATA2[53]),   // P37 check box
    Prm(37, 0, nullptr),      // P38
    Prm(38, 0, &DATA2[55]),   // P39: named, no value made
    Prm(39, 0, nullptr),      // P40
    Prm(40, 0, nullptr),      // P41
    Prm(41, 0, nullptr),      // P42
    Prm(42, 0, nullptr),      // P43
    Prm(43, 0, nullptr),      // P44
    Prm(44, 0, nullptr),      // P45
    Prm(45, 0, nullptr),      // P46
    Prm(46, 0, nullptr),      // P47
    Prm(47, 10, &DATA2[64]),  // P48 probe codes
    Prm(48, 10, &DATA2[65]),  // P49
    Prm(49, 10, &DATA2[66]),  // P50
    Prm(50, 10, &DATA2[67]),  // P51
    Prm(51, 10, &DATA2[68]),  // P52
    Prm(52, 10, &DATA2[69]),  // P53
    Prm(53, 10, &DATA2[70]),  // P54
    Prm(54, 10, &DATA2[71]),  // P55
    Prm(55, 10, &DATA2[72]),  // P56
    Prm(56, 10, &DATA2[73]),  // P57
    Prm(57, 0, nullptr),      // P58
    Prm(58, 0, nullptr),      // P59
    NoRec, NoRec, NoRec, NoRec,
};
static_assert(PrmRecs[1].row == 0 && PrmRecs[48].row == 47 && PrmRecs[48].format == 10 &&
              PrmRecs[59].row == 58 && PrmRecs[60].row == 255 && PrmRecs[63].row == 255);

namespace {

// The menu pictogram of the symbol font.
constexpr std::array<uint8_t, 3> MenuPic{0x20, 0x21, 0};
// DIA in the large font: 0x7F is its narrow capital I.
constexpr std::array<uint8_t, 4> DiaTile{0x44, 0x7F, 0x41, 0};

// Info flags: bit 4 the info line, bit 5 the hand wheel beside it, bits
// 0..3 that hand wheel's step glyph.
constexpr uint8_t INFO_LINE = 0x10;
constexpr uint8_t INFO_WHEEL = 0x20;

constexpr uint8_t MSG_NO_FV = 109;  // message code: the info line leaves FV out

uint8_t* Txt() { return TxtBuf.data(); }
uint8_t* Num() { return NumBuf.data(); }

// The info line: a text, then optionally a caption and a number from NumBuf.
void Info(const uint8_t* text) { strcpy_(Txt(), text); }
void InfoAdd(const uint8_t* text) { strcat_(Txt(), text); }
void InfoNum() { strcat_(Txt(), Num()); }

// The machine parameters P1..P59 in place of the menu.
void ParamList() {
  Label("PRM"_k);
  BtnTexts[2] = "RES"_k;
  BtnTexts[4] = "SET"_k;
  Buttons(BtnTexts);
  FmtList(PrmRecs, 64);
  const uint8_t row = CurRec(PrmRecs).row;
  List(25, 63, 120, 9, PrmNames.data(), ValPtr.data(), 59, row, &PrmTop,
       static_cast<uint8_t>(DATA3[D3_MODE] & 1));
  HandWheel(8, 64, 0);
  Msg(224, row);
}

// The tile of programs 0..9 and their info line.
void Program(uint8_t n) {
  const bool traverse = (DATA3[50] & 0x01) != 0;
  Txt()[0] = traverse ? 'A' : 'P';
  Txt()[1] = static_cast<uint8_t>('0' + n);
  Txt()[2] = 0;
  PgmLabel(Txt());

  if (traverse)
    Info(CycleTexts[1]);
  else if ((DATA3[49] & 0x02) != 0 && (DATA3[50] & 0x20) != 0)
    Info(CycleTexts[3]);
  else
    Info(CycleTexts[0]);
  if (DATA3[D3_MSG] != MSG_NO_FV) {
    InfoAdd("  FV = "_k);
    f2s(Num(), &DATA1[11], 0);
    InfoNum();
  }
}

}  // namespace

void ScrMenu() {
  ScrBkgr();
  const uint8_t code = DATA3[D3_PGM];
  const uint8_t cursor = DATA3[D3_CURSOR];
  const bool edit = (DATA3[D3_MODE] & 1) != 0;
  if (code == 32 && cursor != 0) {
    ParamList();
    return;
  }

  uint8_t line = 255;
  uint8_t info = 0;
  if (code <= 9) {
    line = code;
    Program(code);
    info = INFO_LINE;
  } else {
    switch (code) {
      case 10:
        line = 10;
        PgmLabel("A"_k);
        Info(CycleTexts[1]);
        InfoAdd("  INCL = "_k);
        c2s(Num(), &DATA1[17], 0);
        InfoNum();
        InfoAdd("  INCP = "_k);
        c2s(Num(), &DATA1[19], 0);
        InfoNum();
        info = INFO_LINE;
        break;
      case 11:
        line = 11;
        PgmLabel("P"_k);
        Info(CycleTexts[0]);
        InfoAdd("  SPEED = "_k);
        d2s(Num(), &DATA1[16], 0);
        InfoNum();
        info = INFO_LINE;
        break;
      case 12:
        line = 12;
        PgmLabel("K/K"_k);
        Info(CycleTexts[4]);
        info = INFO_LINE;
        break;
      case 13:
        line = 13;
        PgmLabel("G"_k);
        break;
      case 15:
        line = 14;
        PgmLabel("d"_k);
        break;
      case 16:
        line = 15;
        PgmLabel(DiaTile.data());
        BtnTexts[2] = "ADJ"_k;
        BtnTexts[3] = "DIA"_k;
        break;
      case 21:  // wheel speed: diameter SD or peripheral speed SP
        line = 16;
        BtnTexts[4] = "SET"_k;
        if ((cursor & 0x0F) != 0) {
          BtnTexts[5] = "SD"_k;
          Info("Prumer kotouče SD = "_k);
          f2s(Num(), &DATA3[54], 0);
          InfoNum();
          InfoAdd("  mm"_k);
        } else {
          BtnTexts[5] = "SP"_k;
          Info("Obvodová rychlost SP = "_k);
          b2s(Num(), &DATA3[56], 0);
          InfoNum();
          InfoAdd("  m/sec"_k);
        }
        info = INFO_LINE | INFO_WHEEL | 3;
        break;
      case 22:
        line = 17;
        break;
      case 23:  // wheel width B
        line = 18;
        BtnTexts[2] = "RES"_k;
        BtnTexts[4] = "SET"_k;
        Info("B = "_k);
        f2s(Num(), &DATA3[54], 0);
        InfoNum();
        InfoAdd("  mm"_k);
        info = INFO_LINE | INFO_WHEEL | 3;
        break;
      case 31:
        line = 20;
        BtnTexts[2] = "SET"_k;
        BtnTexts[3] = "UP"_k;
        break;
      case 32:  // cursor 0: the password entry
        line = 21;
        BtnTexts[4] = "SET"_k;
        if (edit) {
          Info(CycleTexts[2]);
          t2s(Num(), &DATA3[54], 0);
          InfoNum();
          info = INFO_LINE | INFO_WHEEL;
        }
        break;
      default:
        break;
    }
  }

  Text(15, 20, MenuPic.data(), 3, 0);
  Buttons(BtnTexts);
  List(25, 63, 236, 8, MenuNames.data(), nullptr, 22, line, &MenuTop, 0);
  if ((info & INFO_LINE) != 0) PgmInfo(25, 178, 236, Txt());
  if ((info & INFO_WHEEL) != 0 && edit) {
    uint8_t step = info & 0x0F;
    if (code == 21 && (cursor & 0x0F) == 0) step = 0;  // SP has no step glyph
    HandWheel(8, 172, step);
  } else {
    HandWheel(8, 64, 0);
  }
  Msg(32, 0);
}
