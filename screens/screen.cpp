// SCREEN: the screen dispatcher. One pass draws the whole picture of the
// current screen id into the LCD canvas, adds the debugging overlay when it
// is on, and copies the canvas to the visible picture.
#include "screens/screen.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "image/image.h"
#include "widgets/grutil.h"

BtnRec BtnTexts{};
std::array<uint8_t, 64> NumBuf{};
std::array<uint8_t, 64> TxtBuf{};
uint8_t MenuTop = 0, PrmTop = 0, GroupPgmTop = 0, GroupTop = 0, TravPgmTop = 0, PlungePgmTop = 0;
int32_t XHold = 0;
std::array<std::array<uint8_t, 16>, 64> ValBuf{};

namespace {
constexpr std::array<const uint8_t*, 64> MakeValPtr() {
  std::array<const uint8_t*, 64> p{};
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = ValBuf[i].data();
  return p;
}
}  // namespace

constexpr std::array<const uint8_t*, 64> ValPtr = MakeValPtr();

namespace {

struct ScrEntry {
  uint8_t id;
  void (*scr)();
};

// The screen table: screen id to screen function. Any id not listed
// shows ScrUnknown.
constexpr std::array<ScrEntry, 21> ScrTable{{
    {0, ScrManual},
    {1, ScrDressRun},
    {3, ScrMenu},
    {5, ScrSetup},
    {6, ScrTraverseRun},
    {8, ScrValue},
    {11, ScrAdjDia},
    {12, ScrStart},
    {14, ScrGroup},
    {16, ScrGroupRun},
    {21, ScrPlungeRun},
    {22, ScrDiag},
    {26, ScrPlungePgm},
    {27, ScrPlungePgmRun},
    {28, ScrPlunge},
    {29, ScrGo},
    {31, ScrTraverse},
    {32, ScrTraversePgmRun},
    {33, ScrTraversePgm},
    {38, ScrDress},
    {255, ScrLogo},
}};

void (*ScrOf(uint8_t id))() {
  for (const ScrEntry& e : ScrTable)
    if (e.id == id) return e.scr;
  return ScrUnknown;
}

// Three bytes of DATA3 as "%02X %02X %02X " in TxtBuf, drawn at (x, 0).
void DebugLine(int16_t x, uint8_t a, uint8_t b, uint8_t c) {
  std::snprintf(reinterpret_cast<char*>(TxtBuf.data()), TxtBuf.size(), "%02X %02X %02X ",
                static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c));
  Text(x, 0, TxtBuf.data(), 1, 0);
}

}  // namespace

void InitScr() {
  LCDOn.store(0, std::memory_order_relaxed);
  MenuTop = PrmTop = GroupPgmTop = GroupTop = TravPgmTop = PlungePgmTop = 0;
  ComErr.store(0, std::memory_order_relaxed);
  DATA3[D3_SCREEN] = 255;
  DATA3[D3_MSG] = 0;
  DATA3[49] = 0;
}

void Screen() {
  BtnTexts.fill(nullptr);
  ScrOf(DATA3[D3_SCREEN])();
  if (LCDOn.load(std::memory_order_relaxed) != 0) {
    OldLCD(3, 213);
    DebugLine(3, DATA3[D3_SCREEN], DATA3[D3_PGM], DATA3[D3_CURSOR]);
    DebugLine(57, DATA3[D3_MSG], DATA3[D3_PHASE], DATA3[41]);
  }
  Refresh();
}
