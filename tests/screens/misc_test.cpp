// The logo screens and their keys, the set-up and diameter titles, the
// entered value, and the fall-back screens without a message line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/kam.h"
#include "graphics/panel.h"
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

using namespace probe;

namespace {


class Misc : public ScreenTest {};

// The start screen's keys follow the message code.
TEST_F(Misc, StartKeys) {
  struct {
    uint8_t msg;
    Keys keys;
  } const cases[] = {
      {104, {}},
      {115, {"ANO"_k, nullptr, "NE"_k}},
      {0, {nullptr, nullptr, "GO"_k}},
      {5, {nullptr, nullptr, "GO"_k}},
      {114, {nullptr, nullptr, "GO"_k}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    DATA3[D3_MSG] = c.msg;
    Draw(ScrStart);
    EXPECT_EQ(Str(BtnTexts), Str(c.keys));
    if (c.msg == 104 || c.msg == 115 || c.msg == 0) Shot("start_msg" + std::to_string(c.msg));
  }
  DATA3[D3_MSG] = 0;
  Draw(ScrGo);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "GO"_k}));
  Shot("go");
  Draw(ScrLogo);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
  Shot("logo");
}

// The logo in colour LOGO[2] on the white sunken panel, inside x 56..215,
// y 22..181.
TEST_F(Misc, LogoOnItsPanel) {
  Draw(ScrLogo);
  EXPECT_EQ(Px(8, 8), 1);      // the panel's outer top-left
  EXPECT_EQ(Px(261, 100), 15);  // outer right column stays white
  EXPECT_EQ(Px(20, 100), 15);   // the white field beside the logo
  const auto logo = Ink(LOGO[2], 0, 0, 319, 239);
  ASSERT_FALSE(logo.empty());
  for (auto [x, y] : logo)
    if (y < 203) {  // above the message line
      EXPECT_GE(x, 56);
      EXPECT_LE(x, 215);
      EXPECT_GE(y, 22);
      EXPECT_LE(y, 181);
    }
}

// The step number is the high four bits of DATA3 byte 56.
TEST_F(Misc, SetupTitles) {
  struct {
    void (*screen)();
    uint8_t b56;
    const uint8_t* title;
    const char* golden;
  } const cases[] = {
      {ScrSetup, 0x3A, "SETUP 3"_k, "setup_3"},
      {ScrSetup, 0xF0, "SETUP 15"_k, "setup_15"},
      {ScrSetup, 0x0F, "SETUP 0"_k, nullptr},
      {ScrAdjDia, 0x3A, "ADJ DIA 3"_k, "adjdia_3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.title));
    const auto ink = InkOf([&] { CText(140, 95, c.title, 2, 0); }, 0, 6);
    DATA3[56] = c.b56;
    Draw(c.screen);
    EXPECT_EQ(Str(TxtBuf.data()), Str(c.title));
    EXPECT_EQ(Ink(0, 2, 60, 265, 150), ink);
    EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "RES"_k}));
    if (c.golden != nullptr) Shot(c.golden);
  }
}

// The entered value in the X window, right-aligned in the window digits,
// with no caption.
TEST_F(Misc, EnteredValue) {
  const auto ink = InkOf([] { RText(135, 67, "4.000"_r, 2, 0); }, 0, 6);
  ASSERT_FALSE(ink.empty());
  DATA3[54] = 0x00, DATA3[55] = 0x0F, DATA3[56] = 0xA0;
  DATA3[42] = 0x00, DATA3[43] = 0x30, DATA3[44] = 0x39;  // X 12.345, not shown
  Draw(ScrValue);
  EXPECT_EQ(Ink(0, 10, 64, 137, 84), ink);
  EXPECT_EQ(Str(BtnTexts), Str(Keys{"SET"_k}));
  Shot("value_4000");
}

// No message line on the fall-back screens, even with a message code or a
// lost link; the controller's text box instead, unless the overlay draws it.
TEST_F(Misc, FallBackScreens) {
  struct {
    void (*screen)();
    const uint8_t* title;
    const char* golden;
  } const cases[] = {{ScrDiag, "DIAGNOSTIC MODE"_k, "diag_lost"},
                     {ScrUnknown, "UNKNOWN MODE"_k, "unknown_lost"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.title));
    const auto ink = InkOf([&] { CText(135, 95, c.title, 2, 0); }, 0, 6);
    for (uint8_t lost : {0, 1}) {
      SetUp();
      ComErr.store(lost);
      DATA3[D3_MSG] = 5;
      DATA3[49] = 1;
      const char line1[] = "Q93 CONTROLLER  ", line2[] = "TEXT LINE 2 -> \x7F";
      for (int i = 0; i < 16; ++i) DATA3[57 + i] = line1[i], DATA3[73 + i] = line2[i];
      Draw(c.screen);
      EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
      EXPECT_EQ(Ink(0, 2, 60, 265, 150), ink);
      EXPECT_TRUE(canvas::All(14, 106, 200, 265, 232));  // no frame, no field
      EXPECT_EQ(Px(3, 213), 0);                          // the text box
      EXPECT_EQ(Px(5, 215), 5);
      if (lost != 0) Shot(c.golden);
    }
    SetUp();
    LCDOn.store(1);
    Draw(c.screen);
    EXPECT_EQ(Px(5, 215), 14);
  }
}

}  // namespace
