// The manual screen: moving the axes by hand with the hand wheel.
#include <array>
#include <cstdint>

#include "graphics/kam.h"
#include "image/image.h"
#include "screens/panels.h"
#include "screens/screen.h"
#include "widgets/grutil.h"
#include "widgets/msg.h"

namespace {
// Large font: 0x81 the hand pictogram, 0x01 a two-pixel blank.
constexpr std::array<uint8_t, 3> HandTile{0x81, 0x01, 0};
}  // namespace

void ScrManual() {
  const uint8_t mode = DATA3[D3_MODE];
  ScrBkgr();
  Label(HandTile.data());
  PosPanel(1);

  BtnTexts[2] = "RES"_k;
  BtnTexts[6] = "X/Z"_k;
  if ((mode & 0x08) != 0) {
    BtnTexts[3] = "Z"_k;
  } else {
    BtnTexts[0] = "GO\x03TO"_k;  // 0x03: a three-pixel blank
    BtnTexts[1] = "0"_k;
    BtnTexts[3] = "X"_k;
    BtnTexts[4] = "SET"_k;
    BtnTexts[5] = (mode & 0x40) != 0 ? "V"_k : "A"_k;
  }
  TimerKey();
  Buttons(BtnTexts);

  // The hand wheel stands beside the window it moves.
  if ((mode & 0x08) != 0)
    HandWheel(141, 153, (mode & 0x20) != 0 ? 2 : 0);
  else if ((mode & 0x01) != 0)
    HandWheel(141, 123, (mode & 0x10) != 0 ? 3 : 0);
  else
    HandWheel(141, 63, (mode & 0x10) != 0 ? 1 : 0);

  StrokePanel(2);
  Msg(0, 0);
}
