// The screens with little data: the logo screens, the set-up and wheel
// diameter steps, the entered value, and the diagnostic and unknown-mode
// screens with the controller's two text lines.
#include <cstdint>

#include "graphics/kam.h"
#include "graphics/panel.h"
#include "image/image.h"
#include "screens/panels.h"
#include "screens/screen.h"
#include "widgets/grutil.h"
#include "widgets/msg.h"
#include "widgets/util.h"

namespace {

constexpr uint8_t MSG_NO_GO = 104;     // message code: the start screen offers no key
constexpr uint8_t MSG_QUESTION = 115;  // message code: a yes/no question

void LogoScreen() {
  ScrBkgr();
  LogoBkgr();
  Logo(7, 22, LOGO.data());
}

// A large centred title followed by the step number in the high four bits
// of DATA3 byte 56, and the key RES.
void StepScreen(const uint8_t* title, uint8_t kind) {
  ScrBkgr();
  const uint8_t n = static_cast<uint8_t>(DATA3[56] >> 4);
  b2s(NumBuf.data(), &n, 0);
  strcpy_(TxtBuf.data(), title);
  strcat_(TxtBuf.data(), NumBuf.data());
  CText(140, 95, TxtBuf.data(), 2, 0);
  BtnTexts[2] = "RES"_k;
  Buttons(BtnTexts);
  Msg(kind, 0);
}

// A fall-back screen: the title and the controller's text box, no message
// line. With the debugging overlay on, Screen draws the box itself.
void TextScreen(const uint8_t* title) {
  ScrBkgr();
  CText(135, 95, title, 2, 0);
  Buttons(BtnTexts);
  if (LCDOn.load(std::memory_order_relaxed) == 0) OldLCD(3, 213);
}

}  // namespace

void ScrStart() {
  LogoScreen();
  const uint8_t code = DATA3[D3_MSG];
  if (code == MSG_QUESTION) {
    BtnTexts[0] = "ANO"_k;
    BtnTexts[2] = "NE"_k;
  } else if (code != MSG_NO_GO) {
    BtnTexts[2] = "GO"_k;
  }
  Buttons(BtnTexts);
  Msg(129, 0);
}

void ScrGo() {
  LogoScreen();
  BtnTexts[2] = "GO"_k;
  Buttons(BtnTexts);
  Msg(132, 0);
}

void ScrLogo() {
  LogoScreen();
  Buttons(BtnTexts);
  Msg(134, 0);
}

void ScrSetup() { StepScreen("SETUP "_k, 130); }

void ScrAdjDia() { StepScreen("ADJ DIA "_k, 131); }

void ScrValue() {
  ScrBkgr();
  PosPanel(4);  // the entered value in the X window, no caption
  BtnTexts[0] = "SET"_k;
  Buttons(BtnTexts);
  StrokePanel(0);
  Msg(128, 0);
}

void ScrDiag() { TextScreen("DIAGNOSTIC MODE"_k); }

void ScrUnknown() { TextScreen("UNKNOWN MODE"_k); }
