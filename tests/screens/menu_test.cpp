// The selection menu: highlighted line, program tile, info line, keys and
// hand wheel by the menu code; the parameter list P1..P59.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/kam.h"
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
using canvas::Shift;

using namespace probe;

namespace {




bool TileShown() { return Px(62, 48) == 13; }
canvas::Pixels TileInk() { return Ink(0, 61, 11, 99, 49); }
bool InfoShown() { return Px(25, 178) == 1 && Px(259, 186) == 15; }
canvas::Pixels InfoInk() { return Ink(0, 28, 180, 258, 192); }

constexpr int MX = 25, MY = 63, MROWS = 8;  // the menu list

class Menu : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MenuTop = PrmTop = 0;
    DATA3[D3_SCREEN] = 3;
  }
  void Draw() { ScreenTest::Draw(ScrMenu); }
  Wheel w;
};

// Programs 0..9: the tile, the line, and the cycle text with FV unless the
// message code is 109.
TEST_F(Menu, ProgramTileAndInfoLine) {
  struct {
    uint8_t b49, b50, msg;
    const uint8_t* tile;
    const uint8_t* info;
    const char* golden;
  } const cases[] = {
      {0x02, 0x20, 0, "P5"_k, "Postupný zápich  FV = 1.234"_k, "menu_p5_progressive"},
      {0x02, 0x20, 109, "P5"_k, "Postupný zápich"_k, "menu_p5_msg109"},
      {0x02, 0x00, 0, "P5"_k, "Zápich  FV = 1.234"_k, nullptr},
      {0x00, 0x20, 0, "P5"_k, "Zápich  FV = 1.234"_k, nullptr},
      {0x02, 0x21, 0, "A5"_k, "Podélné broušení  FV = 1.234"_k, "menu_a5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.info));
    const auto tile = InkOf([&] { CText(80, 18, c.tile, 2, 0); }, 0, 6);
    const auto info = InkOf([&] { Text(30, 180, c.info, 1, 0); }, 0, 6);
    SetUp();
    DATA3[D3_PGM] = 5;
    DATA3[49] = c.b49;
    DATA3[50] = c.b50;
    DATA3[D3_MSG] = c.msg;
    DATA1[11] = 0x00, DATA1[12] = 0x04, DATA1[13] = 0xD2;  // FV 1.234
    Draw();
    EXPECT_EQ(Str(TxtBuf.data()), Str(c.info));
    EXPECT_TRUE(TileShown());
    EXPECT_EQ(TileInk(), tile);
    EXPECT_EQ(Bar(MX, MY, MROWS), std::make_pair(5, 3));
    EXPECT_TRUE(InfoShown());
    EXPECT_EQ(InfoInk(), info);
    EXPECT_TRUE(w.At(8, 64));
    EXPECT_EQ(w.StepAt(8, 64), 0);
    EXPECT_EQ(Str(BtnTexts), Str(Keys{}));
    if (c.golden != nullptr) Shot(c.golden);
  }
}

// Wheel speed: SP for a cursor with low nibble 0, SD otherwise; in edit
// mode the wheel moves beside the info line, with step glyph 3 for SD only.
TEST_F(Menu, WheelSpeedEntry) {
  struct {
    uint8_t cursor, mode;
    const uint8_t* key;
    const uint8_t* info;
    int wx, wy, step;
    const char* golden;
  } const cases[] = {
      {0x10, 0x01, "SP"_k, "Obvodová rychlost SP = 208  m/sec"_k, 8, 172, 0, "menu_sp_edit"},
      {0x01, 0x01, "SD"_k, "Prumer kotouče SD = 4.816  mm"_k, 8, 172, 3, "menu_sd_edit"},
      {0x01, 0x11, "SD"_k, "Prumer kotouče SD = 4.816  mm"_k, 8, 172, 3, nullptr},
      {0x01, 0x00, "SD"_k, "Prumer kotouče SD = 4.816  mm"_k, 8, 64, 0, "menu_sd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.info));
    SetUp();
    DATA3[D3_PGM] = 21;
    DATA3[D3_CURSOR] = c.cursor;
    DATA3[D3_MODE] = c.mode;
    DATA3[54] = 0x00, DATA3[55] = 0x12, DATA3[56] = 0xD0;  // 4816, and 208 alone
    Draw();
    EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, nullptr, nullptr, "SET"_k, c.key}));
    EXPECT_EQ(Str(TxtBuf.data()), Str(c.info));
    EXPECT_TRUE(InfoShown());
    EXPECT_FALSE(TileShown());
    // Line 16 scrolls the list: the top index goes to 9, the line to the last row.
    EXPECT_EQ(MenuTop, 9);
    EXPECT_EQ(Bar(MX, MY, MROWS), std::make_pair(7, 3));
    EXPECT_TRUE(w.At(c.wx, c.wy));
    EXPECT_EQ(w.StepAt(c.wx, c.wy), c.step);
    EXPECT_FALSE(w.At(8, c.wy == 64 ? 172 : 64));
    if (c.golden != nullptr) Shot(c.golden);
  }
}

// Parametry with cursor 0 is the password entry.
TEST_F(Menu, PasswordEntry) {
  DATA3[D3_PGM] = 32;
  Draw();
  EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, nullptr, nullptr, "SET"_k}));
  EXPECT_EQ(MenuTop, 14);
  EXPECT_EQ(Bar(MX, MY, MROWS), std::make_pair(7, 3));
  EXPECT_FALSE(InfoShown());
  EXPECT_TRUE(w.At(8, 64));
  Shot("menu_password");

  DATA3[D3_MODE] = 0x11;
  DATA3[54] = 0x00, DATA3[55] = 0x00, DATA3[56] = 0x7B;
  Draw();
  EXPECT_EQ(Str(TxtBuf.data()), Str("Zadej heslo: 123"_k));
  EXPECT_TRUE(InfoShown());
  EXPECT_TRUE(w.At(8, 172));
  EXPECT_EQ(w.StepAt(8, 172), 0);
  EXPECT_FALSE(w.At(8, 64));
  Shot("menu_password_edit");
}

// Menu codes with keys of their own, and codes that highlight nothing.
TEST_F(Menu, KeysAndEmptyCodes) {
  struct {
    uint8_t code;
    Keys keys;
    bool line, tile, info;
  } const cases[] = {
      {16, {nullptr, nullptr, "ADJ"_k, "DIA"_k}, true, true, false},
      {23, {nullptr, nullptr, "RES"_k, nullptr, "SET"_k}, true, false, true},
      {31, {nullptr, nullptr, "SET"_k, "UP"_k}, true, false, false},
      {14, {}, false, false, false},
      {17, {}, false, false, false},
      {40, {}, false, false, false},
      {255, {}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    DATA3[D3_PGM] = c.code;
    Draw();
    EXPECT_EQ(Str(BtnTexts), Str(c.keys));
    EXPECT_EQ(TileShown(), c.tile);
    EXPECT_EQ(InfoShown(), c.info);
    EXPECT_EQ(Bar(MX, MY, MROWS).first != -1, c.line);
    Shot("menu_code" + std::to_string(c.code));
  }
  // DIA in the tile: 0x7F is the large font's narrow I.
  const auto dia = InkOf([] { CText(80, 18, "D\x7F" "A"_k, 2, 0); }, 0, 6);
  SetUp();
  DATA3[D3_PGM] = 16;
  Draw();
  EXPECT_EQ(TileInk(), dia);
  SetUp();
  DATA3[D3_PGM] = 23;
  DATA3[54] = 0x00, DATA3[55] = 0x09, DATA3[56] = 0xC4;
  Draw();
  EXPECT_EQ(Str(TxtBuf.data()), Str("B = 2.500  mm"_k));
}

constexpr int PX = 25, PY = 63, PROWS = 9;  // the parameter list

// A cursor past the parameters: the list with nothing highlighted and no
// help text (message index 255).
TEST_F(Menu, ParameterListPastTheEnd) {
  DATA3[D3_PGM] = 32;
  DATA3[D3_CURSOR] = 60;
  DATA2[0] = 7;
  Draw();
  EXPECT_EQ(Str(BtnTexts), Str(Keys{nullptr, nullptr, "RES"_k, nullptr, "SET"_k}));
  EXPECT_EQ(Bar(PX, PY, PROWS).first, -1);
  EXPECT_EQ(Str(ValBuf[0].data()), "7");
  // The message field stays the bare canvas: no help icon, no text.
  EXPECT_TRUE(canvas::All(14, 11, 206, 259, 227));
  // The mode tile, no menu tile, no info line, the wheel beside the list.
  EXPECT_EQ(Px(12, 48), 7);
  EXPECT_FALSE(TileShown());
  EXPECT_FALSE(InfoShown());
  EXPECT_TRUE(w.At(8, 64));
  Shot("menu_prm_cursor60");
}

// The parameter under the cursor is highlighted and its help shown; the
// entries of format 0 (P26, P39) stay empty whatever the data image holds.
TEST_F(Menu, ParameterListEntries) {
  for (auto& b : DATA2) b = 0x41;
  DATA3[D3_PGM] = 32;
  DATA3[D3_CURSOR] = 1;
  DATA3[D3_MODE] = 1;
  Draw();
  EXPECT_EQ(Bar(PX, PY, PROWS), std::make_pair(0, 13));
  EXPECT_FALSE(canvas::All(14, 11, 206, 259, 227));  // the help text of P1
  Shot("menu_prm_p1_edit");

  DATA3[D3_CURSOR] = 26;
  DATA3[D3_MODE] = 0;
  Draw();
  EXPECT_EQ(PrmTop, 17);
  EXPECT_EQ(Bar(PX, PY, PROWS), std::make_pair(8, 3));
  EXPECT_EQ(Str(ValBuf[25].data()), "");  // P26
  EXPECT_EQ(Str(ValBuf[38].data()), "");  // P39 names a byte but shows nothing
  EXPECT_EQ(Str(ValBuf[24].data()), "\xF1");  // P25, a ticked box
  EXPECT_EQ(Str(ValBuf[47].data()), "W");     // P48, probe code 65
  EXPECT_EQ(Str(ValBuf[3].data()), "65");     // P4, signed
  // The P26 row carries no value ink right of its name.
  EXPECT_TRUE(Ink(15, PX + 40, PY + 13 * 8 + 2, PX + 110, PY + 13 * 8 + 14).empty());
  Shot("menu_prm_p26");
}

}  // namespace
