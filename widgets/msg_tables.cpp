// The texts of the message line: the lost-link text, the controller's
// errors (entry 0 is the alarm that data may have changed) and warnings,
// and the help texts of the parameters, one table per message kind.
// Kamenický bytes written as Czech; \r splits a text into its two lines.
// The texts are the controller's own, spelling and spacing as they are.
#include <array>
#include <cstdint>
#include <span>

#include "graphics/kam.h"
#include "widgets/msg.h"

namespace {

// ErrMsg: entry k for error code k (1..50), entry 0 the alarm text.
constexpr std::array<const uint8_t*, 51> kErr{
    /*   0 */ "POZOR, některá data nebo polohy os \rmohou být změněny"_k,
    /*   1 */ "ERROR 1: Během pohybu os vypnuto"_k,
    /*   2 */ "ERROR 2: Přední poloha \rkuličkového šroubu"_k,
    /*   3 */ "ERROR 3: Zadní poloha \rkuličkového šroubu"_k,
    /*   4 */ "ERROR 4: Chyba kontrolního součtu \rv paměti EPROM"_k,
    /*   5 */ "ERROR 6a: Chyba programu (wdog)"_k,
    /*   6 */ "ERROR 6: Chyba programu (zabloudění)"_k,
    /*   7 */ "ERROR 7: Chyba kontrolního součtu XRAM"_k,
    /*   8 */ "ERROR 6b: Diagnostika zjistila \rchybu funkce"_k,
    /*   9 */ "ERROR 6c: Diagnostika zjistila \rchybu funkce"_k,
    /*  10 */ ""_k,
    /*  11 */ ""_k,
    /*  12 */ ""_k,
    /*  13 */ ""_k,
    /*  14 */ ""_k,
    /*  15 */ ""_k,
    /*  16 */ ""_k,
    /*  17 */ ""_k,
    /*  18 */ ""_k,
    /*  19 */ ""_k,
    /*  20 */ "ERROR 20: Chyba komunikace \rs deskou vstupů/výstupů"_k,
    /*  21 */ "ERROR 21: Cyba potenciometrů"_k,
    /*  22 */ "ERROR 22: Levá krajní poloha stolu"_k,
    /*  23 */ "ERROR 23: Pravá krajní poloha stolu"_k,
    /*  24 */ "ERROR 24: čeká na převzetí příkazu"_k,
    /*  25 */ "ERROR 25: Servo X vypnuto s chybou"_k,
    /*  26 */ "ERROR 26: Servo Z vypnuto s chybou"_k,
    /*  27 */ "ERROR 27: Chyba inicializace serv"_k,
    /*  28 */ "ERROR 28: Chyba nastavování narážek"_k,
    /*  29 */ "ERROR 29: chybný stav stolu (zstav=..)"_k,
    /*  30 */ "ERROR 30: Chyba programu \r(nečekané použití podprogramu)"_k,
    /*  31 */ "ERROR 31: Chyba programu \r(registová banka1)"_k,
    /*  32 */ "ERROR 32: Chyba programu \r(registová banka2)"_k,
    /*  33 */ "ERROR 33: Chyba programu \r(registová banka 3)"_k,
    /*  34 */ "ERROR 34: Chyba encoderu osy X "_k,
    /*  35 */ "ERROR 35: Chyba encoderu osy Z "_k,
    /*  36 */ "ERROR 36: Překročení regulační \rodchylky osy X"_k,
    /*  37 */ "ERROR 37: Překročení regulační \rodchylky osy Z"_k,
    /*  38 */ "ERROR 38: Chyba servo X"_k,
    /*  39 */ "ERROR 39: Chyba servo Z"_k,
    /*  40 */ "ERROR 40: Chyba servo X"_k,
    /*  41 */ "ERROR 41: Chyba servo Z"_k,
    /*  42 */ "ERROR 42: Chybná kontrolní suma \rprvní části EEPROM"_k,
    /*  43 */ "ERROR 43: Chybná kontrolní suma \rdruhé části EEPROM"_k,
    /*  44 */ "ERROR 44:"_k,
    /*  45 */ "ERROR 45: Objížďka je příliš malá"_k,
    /*  46 */ "ERROR 46: Ztráta polohy úvratí \r(chybná kontrolní suma)"_k,
    /*  47 */ "ERROR 47: Chyba EEPROM"_k,
    /*  48 */ "ERROR 48: Chyba orovnávání, požadavek\rna automatické nelze akceptovat"_k,
    /*  49 */ "ERROR 49: Chyba orovnáváení"_k,
    /*  50 */ "ERROR 50: Hodnota je mimo\r očekávané hranice."_k,
};

// WarnMsg: warnings and operator prompts, entry code - 100.
constexpr std::array<const uint8_t*, 21> kWarn{
    /* 100 */ "Napájení je vypnuto\rStiskni START a GO"_k,
    /* 101 */ "Napájení je vypnuto\rStiskni START a GO"_k,
    /* 102 */ "Stiskni START a GO"_k,
    /* 103 */ "Stiskni GO"_k,
    /* 104 */ "Čekání 1"_k,
    /* 105 */ "Čekání 2"_k,
    /* 106 */ "Není ve WSP"_k,
    /* 107 */ "Mimo narážky stolu"_k,
    /* 108 */ "KAC = 1 (Signal konec AC je sepnut)"_k,
    /* 109 */ "Program není naprogramován"_k,
    /* 110 */ "Špatný postup"_k,
    /* 111 */ "Ruční koleč\to zamčeno"_k,
    /* 112 */ "Kryt zavřen"_k,
    /* 113 */ "Špatné heslo"_k,
    /* 114 */ "Povolení obrábění vypnuto"_k,
    /* 115 */ "Vymenen kotouc?"_k,
    /* 116 */ "Q93 -> PC"_k,
    /* 117 */ "PC -> Q93"_k,
    /* 118 */ "Uspěsný prenos"_k,
    /* 119 */ "Chyba prenosu"_k,
    /* 120 */ "Komunikace navázána"_k,
};

// Help texts of message kind 16, by help index.
constexpr std::array<const uint8_t*, 16> kHelp16{
    /*   0 */ "FV = Konečný průměr obrobku\r     vztažený k absolutní ose A"_k,
    /*   1 */ "X0 = Přídavek na broušení +\r     bezpečnost"_k,
    /*   2 */ "X1 = Konec hrubování"_k,
    /*   3 */ "X2 = Konec broušení"_k,
    /*   4 */ "F1 = Hrubovací rychlost přísuvu"_k,
    /*   5 */ "F2 = Brousicí rychlost"_k,
    /*   6 */ "F3 = Dobrušovací rychlost"_k,
    /*   7 */ "T1 = Vyjiskřování v X1"_k,
    /*   8 */ "T2 = Vyjiskřování v X2"_k,
    /*   9 */ "T3 = Vyjiskřování v nule"_k,
    /*  10 */ "Oz1 = override rychlosti Z\r      do X1 [%]"_k,
    /*  11 */ "Oz2 = override rychlosti Z\r      do X2 [%]"_k,
    /*  12 */ "Oz3 = override rychlosti Z\r      do nuly [%]"_k,
    /*  13 */ "Oo1 = override otáčení vřetene\r      do X1 [%]"_k,
    /*  14 */ "Oo2 = override otáčení vřetene\r      do X2 [%]"_k,
    /*  15 */ "Oo3 = override otáčení vřetene\r      do nuly [%]"_k,
};

// Help texts of message kind 17, by help index.
constexpr std::array<const uint8_t*, 18> kHelp17{
    /*   0 */ "FV = Konečný průměr obrobku\r     vztažený k absolutní ose A"_k,
    /*   1 */ "X0 = Přídavek na broušení +\r     bezpečnost"_k,
    /*   2 */ "X1 = Konec hrubování"_k,
    /*   3 */ "X2 = Konec broušení"_k,
    /*   4 */ "RIN = Hrubovací inkrement "_k,
    /*   5 */ "MIN = Brousicí inkrement"_k,
    /*   6 */ "FIN = Dobrušovací inkrement"_k,
    /*   7 */ "FINC = Rychlost provedení inkrementů"_k,
    /*   8 */ "DW1 = Počet vyjiskřovacích zdvihů\r      v X1"_k,
    /*   9 */ "DW2 = Počet vyjiskřovacích zdvihů\r      v X2"_k,
    /*  10 */ "DW3 = Počet vyjiskřovacích zdvihů\r      v nule"_k,
    /*  11 */ "UVR = Volba uvrati pro přidávání\r 0= v obou, 1= levá, 2= pravá "_k,
    /*  12 */ "Oz1 = override rychlosti Z\r      do X1 [%]"_k,
    /*  13 */ "Oz2 = override rychlosti Z\r      do X2 [%]"_k,
    /*  14 */ "Oz3 = override rychlosti Z\r      do nuly [%]"_k,
    /*  15 */ "Oo1 = override otáčení vřetene\r      do X1 [%]"_k,
    /*  16 */ "Oo2 = override otáčení vřetene\r      do X2 [%]"_k,
    /*  17 */ "Oo3 = override otáčení vřetene\r      do nuly [%]"_k,
};

// Help texts of message kind 21, by help index.
constexpr std::array<const uint8_t*, 2> kHelp21{
    /*   0 */ "F = Brousicí rychlost"_k,
    /*   1 */ "T = Vyjiskření v nule"_k,
};

// Help texts of message kind 22, by help index.
constexpr std::array<const uint8_t*, 3> kHelp22{
    /*   0 */ "INCL = Brousicí inkrement vlevo"_k,
    /*   1 */ "INCR = Brousicí inkrement vpravo"_k,
    /*   2 */ "DW = Počet vyjiskřovacích zdvihů\r     v nule"_k,
};

// Help texts of message kind 25, by help index.
constexpr std::array<const uint8_t*, 12> kHelp25{
    /*   0 */ "Skupinový program 0"_k,
    /*   1 */ "Skupinový program 1"_k,
    /*   2 */ "Skupinový program 2"_k,
    /*   3 */ "Skupinový program 3"_k,
    /*   4 */ "Skupinový program 4"_k,
    /*   5 */ "Skupinový program 5"_k,
    /*   6 */ "Skupinový program 6"_k,
    /*   7 */ "Skupinový program 7"_k,
    /*   8 */ "Skupinový program 8"_k,
    /*   9 */ "Skupinový program 9"_k,
    /*  10 */ "TP = velikost objíždky"_k,
    /*  11 */ "SPE1 = rychlost přesunu"_k,
};

// Help texts of message kind 26, by help index.
constexpr std::array<const uint8_t*, 4> kHelp26{
    /*   0 */ "ABI = Orovnávací inkrement"_k,
    /*   1 */ "KAUD = Bezpečnostní vzdálenost pro\r       návrat po orovnání v cyklu"_k,
    /*   2 */ "NXD = Počet orovnání"_k,
    /*   3 */ "SP  obvodova rychlost"_k,
};

// Help texts of message kind 131, by help index.
constexpr std::array<const uint8_t*, 1> kHelp131{
    /*   0 */ "Poloha diamantu se nastaví"_k,
};

// Help texts of message kind 224, by help index.
constexpr std::array<const uint8_t*, 59> kHelp224{
    /*   0 */ "P1 = BAD X"_k,
    /*   1 */ "P2 = BAD Z"_k,
    /*   2 */ "P3 = Kp X (proporciální složka)"_k,
    /*   3 */ "P4 = Kd X (derivační složka)"_k,
    /*   4 */ "P5 = offset X"_k,
    /*   5 */ "P6 = zrychlovací rampa X"_k,
    /*   6 */ "P7 = zpomalovací rampa X"_k,
    /*   7 */ "P8 = omezení rychlosti X"_k,
    /*   8 */ "P9 = Kp Z (proporciální složka)"_k,
    /*   9 */ "P10 = Kd Z (derivační složka)"_k,
    /*  10 */ "P11 = offset Z"_k,
    /*  11 */ "P12 = zrychlovací rampa Z"_k,
    /*  12 */ "P13 = zpomalovací rampa Z"_k,
    /*  13 */ "P14 = omezení rychlosti Z"_k,
    /*  14 */ "P15 = jazyk"_k,
    /*  15 */ "P16 = nula potenciometrů"_k,
    /*  16 */ "P17 = milimetry / palce"_k,
    /*  17 */ "P18 = měření laserem"_k,
    /*  18 */ "P19 = konfigurace přepínače"_k,
    /*  19 */ "P20 = min. průměr kotouče"_k,
    /*  20 */ "P21 = max. průměr kotouče"_k,
    /*  21 */ "P22 = čitatel převodu Z"_k,
    /*  22 */ "P23 = jmenovatel převodu Z"_k,
    /*  23 */ "P24 = zdvih přísuvu"_k,
    /*  24 */ "P25 = prodlevy v úvratích"_k,
    /*  25 */ "P26 = "_k,
    /*  26 */ "P27 = "_k,
    /*  27 */ "P28 = čitatel převodu X"_k,
    /*  28 */ "P29 = jmenovatel převodu X"_k,
    /*  29 */ "P30 = "_k,
    /*  30 */ "P31 = "_k,
    /*  31 */ "P32 = broušení pod úhlem"_k,
    /*  32 */ "P33 = postupný zápich"_k,
    /*  33 */ "P34 = konkáv / konvex"_k,
    /*  34 */ "P35 = otáčky kotouče"_k,
    /*  35 */ "P36 = "_k,
    /*  36 */ "P37 = sériový přenos"_k,
    /*  37 */ "P38 = "_k,
    /*  38 */ "P39 = podélné vyjiskření"_k,
    /*  39 */ "P40 = "_k,
    /*  40 */ "P41 = "_k,
    /*  41 */ "P42 = "_k,
    /*  42 */ "P43 = "_k,
    /*  43 */ "P44 = "_k,
    /*  44 */ "P45 = "_k,
    /*  45 */ "P46 = "_k,
    /*  46 */ "P47 = "_k,
    /*  47 */ "P48 = typ programu Pgm0"_k,
    /*  48 */ "P49 = typ programu Pgm1"_k,
    /*  49 */ "P50 = typ programu Pgm2"_k,
    /*  50 */ "P51 = typ programu Pgm3"_k,
    /*  51 */ "P52 = typ programu Pgm4"_k,
    /*  52 */ "P53 = typ programu Pgm5"_k,
    /*  53 */ "P54 = typ programu Pgm6"_k,
    /*  54 */ "P55 = typ programu Pgm7"_k,
    /*  55 */ "P56 = typ programu Pgm8"_k,
    /*  56 */ "P57 = typ programu Pgm9"_k,
    /*  57 */ "P58 = "_k,
    /*  58 */ "P59 = "_k,
};

}  // namespace

// Msg tests the link before anything else, so this text hides an alarm, error or warning that is
// still in the data. It has no \r, so MsgText centres it alone on row 210. A const at namespace
// scope is local to its file by default; the extern declaration in msg.h is what makes this one
// visible to msg.cpp, so that include must stay.
const uint8_t* const NoLinkMsg = "Obrazovka není aktualizována"_k;
// Msg indexes this by the code itself and takes entry 0 for the alarm bit, so position alone ties
// a text to its code. Removing an entry would shift the later ones: code 20 must find entry 20.
// The number printed in a text is no guide, since code 5 shows ERROR 6a and code 8 shows ERROR 6b.
// The span takes its length from the array, and Msg's size test follows it, so code 51 gets the
// coloured field without text.
const std::span<const uint8_t* const> ErrMsg{kErr};
// Here entry 0 is an ordinary warning, as Msg subtracts 100 before the lookup. Code 120 reads
// entry 20, the last one; code 121 gives 21, fails the size test and leaves the field without
// text. A warning appended at the end therefore takes the next code, 121, with no change in Msg.
const std::span<const uint8_t* const> WarnMsg{kWarn};

// The result is a view of a table with static lifetime, so the caller may keep it and has nothing
// to free. It carries its own length, which the caller must test before indexing. Msg asks for it
// only when the link is up, there is no alarm, the code is 0 and the index is not 255. For kind
// 21, index 1 gives the T text and index 2 gives nothing.
std::span<const uint8_t* const> HelpMsg(uint8_t kind) {
  // The kinds are sparse, from 16 to 224, and the tables differ in length. Each return converts
  // its array to a span of run-time length, which lets one return type serve them all. A new table
  // has no effect until its kind gets a case here.
  switch (kind) {
    case 16:
      // Indexes 0 to 15. The first four texts are the same as for kind 17, but the tables part
      // from index 4 on, so kind and index must come from the same screen: index 12 is Oz3 here
      // and Oz1 there.
      return kHelp16;
    case 17:
      // Indexes 0 to 17. FINC at 7 and UVR at 11 are the two entries more than kind 16 has, which
      // puts the overrides Oz1 to Oo3 at 12 to 17 instead of 10 to 15.
      return kHelp17;
    case 21:
      // Neither text holds a \r, so HelpText draws just the upper row, 205, beside the icon.
      return kHelp21;
    case 22:
      // HelpText starts both rows at column 43, so any indent of the second row must be in the
      // text. The five spaces after the \r in the DW entry match the five characters of "DW = ".
      return kHelp22;
    case 25:
      // Indexes 0 to 9 equal the number of the group program in the text. TP and SPE1 follow at 10
      // and 11, so a further program could not be added after 9 without moving both.
      return kHelp25;
    case 26:
      // Four texts, of which only KAUD at index 1 takes two rows; its second row is indented by
      // seven spaces, the length of "KAUD = ".
      return kHelp26;
    case 131:
      // Only index 0 has a text. Another index up to 254 fails Msg's size test and leaves the
      // frame empty, while 255 returns before this lookup.
      return kHelp131;
    case 224:
      // The index is the parameter number less one: index 0 is P1 and index 58 is P59. Entries
      // that hold just a name, such as P26 at index 25, must keep their place or the later
      // parameters would show the wrong help. The type of program Pgm n is at index 47 + n, so
      // Pgm9 is at 56, which is P57.
      return kHelp224;
    default:
      // An empty span has size 0, so even index 0 fails the caller's test and no entry is read.
      // Kind 18, for example, shows the bare frame that Msg has already drawn.
      return {};
  }
}
