#include "widgets/msg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/fonts.h"
#include "graphics/kam.h"
#include "image/image.h"
#include "tests/widgets/canvas.h"

using canvas::Clear;
using canvas::Ink;
using canvas::InkOf;
using canvas::Pixels;
using canvas::Px;

namespace {

constexpr uint8_t BG = 14;  // the light grey of the screen background

// The lines of a message text: split at the first byte 13.
struct Lines {
  std::string first, second;
  bool two = false;
};
Lines Split(const uint8_t* text) {
  const std::string s(reinterpret_cast<const char*>(text));
  const auto cr = s.find('\r');
  if (cr == std::string::npos) return {s, {}, false};
  return {s.substr(0, cr), s.substr(cr + 1), true};
}
const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); }

// The ink a text leaves when drawn alone at (x, y) in the small font.
Pixels TextInk(int x, int y, const std::string& s, uint8_t colour) {
  return InkOf([&] { Text(static_cast<int16_t>(x), static_cast<uint8_t>(y), U(s), 1, colour); }, colour,
               colour == 14 ? 15 : 14);
}
// The same text centred on column 135: from 135 - floor(W / 2) + 1.
Pixels Centred(int y, const std::string& s, uint8_t colour) {
  const int w = GetTextWidth(U(s), 1);
  return TextInk(135 - w / 2 + 1, y, s, colour);
}
Pixels Join(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The etched frame Box(8, 203, 261, 229): dark lines on the rectangle,
// white ones moved one pixel right and down, the white winning; 0 off it.
int FrameColour(int x, int y) {
  const auto on = [&](int x1, int y1, int x2, int y2) {
    return ((y == y1 || y == y2) && x >= x1 && x <= x2) || ((x == x1 || x == x2) && y >= y1 && y <= y2);
  };
  if (on(9, 204, 262, 230)) return 15;
  if (on(8, 203, 261, 229)) return 1;
  return 0;
}

// The message line drawn on a clean background from the given state.
void Draw(uint8_t comerr, uint8_t alarm, uint8_t code, uint8_t kind, uint8_t index) {
  ClearImage();
  ComErr = comerr;
  DATA3[49] = alarm;
  DATA3[D3_MSG] = code;
  Clear(BG);
  Msg(kind, index);
}

// Rows 196..239 show the frame, and inside it the field colour (or the
// background when the field is not filled) except where ink is expected.
void ExpectLine(int field, const Pixels& ink, int inkColour) {
  for (int y = 196; y <= 239; ++y)
    for (int x = 0; x <= 319; ++x) {
      int want = BG;
      if (const int f = FrameColour(x, y)) want = f;
      else if (ink.contains({x, y})) want = inkColour;
      else if (x >= 10 && x <= 260 && y >= 205 && y <= 228) want = field;
      ASSERT_EQ(Px(x, y), want) << "pixel " << x << "," << y;
    }
}

// Precedence and layout of the filled cases: lost link over everything,
// the alarm over any code, then errors in red, warnings in yellow. One line
// at row 210, two at 205 and 215, centred on column 135.
TEST(Msg, FilledLinesTakePrecedenceInOrder) {
  struct Case {
    uint8_t comerr, alarm, code;
    int field, ink;
    const uint8_t* text;
  };
  const Case cases[] = {
      {1, 1, 5, 7, 0, NoLinkMsg},       // lost link hides the alarm and the error
      {1, 0, 103, 7, 0, NoLinkMsg},     // and a prompt
      {0, 1, 103, 9, 13, ErrMsg[0]},    // alarm over a warning; split after "os "
      {0, 1, 0, 9, 13, ErrMsg[0]},      // alarm alone
      {0, 3, 1, 9, 13, ErrMsg[0]},      // bit 0 set among others: the alarm
      {0, 0, 1, 9, 13, ErrMsg[1]},      // one-line error
      {0, 0, 50, 9, 13, ErrMsg[50]},    // second line begins with a blank
      {0, 0, 100, 13, 0, WarnMsg[0]},   // two-line warning
      {0, 0, 101, 13, 0, WarnMsg[1]},   // the same text
      {0, 0, 120, 13, 0, WarnMsg[20]},  // last warning
      {0, 2, 120, 13, 0, WarnMsg[20]},  // bit 1 of the flags byte is no alarm
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "comerr " << int(c.comerr) << " alarm " << int(c.alarm) << " code "
                                    << int(c.code));
    const Lines l = Split(c.text);
    const auto colour = static_cast<uint8_t>(c.ink);
    const Pixels ink = l.two ? Join(Centred(205, l.first, colour), Centred(215, l.second, colour))
                             : Centred(210, l.first, colour);
    ASSERT_FALSE(ink.empty());
    Draw(c.comerr, c.alarm, c.code, 16, 0);  // a kind with help: not shown
    ExpectLine(c.field, ink, c.ink);
  }
}

// The alarm text's first line keeps its trailing blank, which counts in the
// centring.
TEST(Msg, TrailingBlankCountsInTheCentring) {
  const Lines l = Split(ErrMsg[0]);
  ASSERT_TRUE(l.two);
  ASSERT_EQ(l.first.back(), ' ');
  const int w = GetTextWidth(U(l.first), 1);
  ASSERT_EQ(w, GetTextWidth(U(l.first.substr(0, l.first.size() - 1)), 1) + 6);
  Pixels want;  // the first line's rows above the second line
  for (auto p : TextInk(135 - w / 2 + 1, 205, l.first, 13))
    if (p.second <= 214) want.insert(p);
  ASSERT_FALSE(want.empty());
  Draw(0, 1, 0, 0, 0);
  EXPECT_EQ(Ink(13, 10, 205, 260, 214), want);
}

// Codes without a text: 10..19 (empty entries), 51..99 and 121..255 (no
// entries) show only the field of their range.
TEST(Msg, CodesWithoutTextShowTheirField) {
  for (int code : {10, 15, 19, 51, 77, 99}) {
    SCOPED_TRACE(code);
    Draw(0, 0, static_cast<uint8_t>(code), 16, 0);
    ExpectLine(9, {}, 13);
  }
  for (int code : {121, 180, 255}) {
    SCOPED_TRACE(code);
    Draw(0, 0, static_cast<uint8_t>(code), 16, 0);
    ExpectLine(13, {}, 0);
  }
}

// Code 0 and no help to show: index 255, a kind without a table, an index
// past the kind's table. Only the frame; the field keeps the background.
TEST(Msg, NothingToShowLeavesTheEmptyFrame) {
  const std::pair<uint8_t, uint8_t> cases[] = {{16, 255}, {224, 255}, {48, 0}, {0, 0}, {32, 3},
                                               {16, 16},  {17, 18},   {21, 2}, {131, 1}, {224, 59}};
  for (auto [kind, index] : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " index " << int(index));
    Draw(0, 0, 0, kind, index);
    ExpectLine(BG, {}, 0);
  }
}

// Help texts: black, left-aligned at column 43, first line at row 205, a
// second line at 215 with its leading blanks; the icon 25 x 20 at (12, 207)
// in its five colours; the field is not filled.
TEST(Msg, HelpTextBesideTheIcon) {
  const std::pair<uint8_t, uint8_t> cases[] = {{16, 10}, {16, 0}, {17, 11}, {21, 0}, {22, 2},
                                               {25, 11}, {26, 1}, {131, 0}, {224, 58}};
  for (auto [kind, index] : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " index " << int(index));
    const Lines l = Split(HelpMsg(kind)[index]);
    Pixels text = TextInk(43, 205, l.first, 0);
    if (l.two) text = Join(text, TextInk(43, 215, l.second, 0));
    Draw(0, 0, 0, kind, index);
    // Outside the icon: the frame, the black text, the background.
    for (int y = 196; y <= 239; ++y)
      for (int x = 0; x <= 319; ++x) {
        if (x >= 12 && x <= 36 && y >= 207 && y <= 226) continue;
        int want = BG;
        if (const int f = FrameColour(x, y)) want = f;
        else if (text.contains({x, y})) want = 0;
        ASSERT_EQ(Px(x, y), want) << "pixel " << x << "," << y;
      }
    // The icon: its five layers in their order and colours.
    const auto icon = [] {
      std::array<int, 25 * 20> px{};
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 25; ++x) px[y * 25 + x] = Px(12 + x, 207 + y);
      return px;
    };
    const auto got = icon();
    Clear(BG);
    const uint8_t pairs[3][3] = {{22, 23, 0}, {24, 25, 0}, {28, 29, 0}};
    Text(12, 207, pairs[0], 3, 0);
    Text(12, 207, pairs[1], 3, 11);
    Char(12, 207, 26, 3, 7);
    Char(26, 207, 27, 3, 6);
    Text(12, 207, pairs[2], 3, 13);
    EXPECT_EQ(got, icon());
  }
}

// Rows of help ink: a one-line text stays at rows 205..216; a second line
// starting with blanks is indented by them (six blanks of 6 pixels).
TEST(Msg, HelpRowsAndIndent) {
  Draw(0, 0, 0, 21, 0);
  EXPECT_FALSE(Ink(0, 43, 205, 260, 216).empty());
  EXPECT_TRUE(Ink(0, 43, 217, 260, 228).empty());

  const Lines l = Split(HelpMsg(16)[10]);
  ASSERT_TRUE(l.two);
  ASSERT_EQ(l.second.find_first_not_of(' '), 6u);
  Draw(0, 0, 0, 16, 10);
  const Pixels second = Ink(0, 37, 217, 260, 228);
  ASSERT_FALSE(second.empty());
  int left = 320;
  for (auto [x, y] : second) left = std::min(left, x);
  EXPECT_GE(left, 43 + 36);
}

// Code 111 carries a byte 9, drawn as the 9-pixel spacer of the small font:
// the widest ink-free gap inside the text is at least that wide.
TEST(Msg, Code111DrawsByte9AsASpacer) {
  const uint8_t* t = WarnMsg[11];
  ASSERT_EQ(t[11], 9);
  EXPECT_EQ(GetTextWidth(t, 1), GetTextWidth("Ruční koleč"_k, 1) + 9 + GetTextWidth("o zamčeno"_k, 1) + 1);
  Draw(0, 0, 111, 0, 0);
  int first = 320, last = -1;
  std::array<bool, 320> inked{};
  for (auto [x, y] : Ink(0, 10, 205, 260, 228)) {
    inked[x] = true;
    first = std::min(first, x);
    last = std::max(last, x);
  }
  ASSERT_LT(first, last);
  int gap = 0, widest = 0;
  for (int x = first; x <= last; ++x) {
    gap = inked[x] ? 0 : gap + 1;
    widest = std::max(widest, gap);
  }
  EXPECT_GE(widest, 9);
}

// Table shapes: sizes, the empty error entries, the help tables by kind,
// first lines short enough for MsgBuf.
TEST(MsgTables, Shapes) {
  EXPECT_EQ(ErrMsg.size(), 51u);
  EXPECT_EQ(WarnMsg.size(), 21u);
  for (int k = 10; k <= 19; ++k) EXPECT_EQ(ErrMsg[k][0], 0) << k;
  const std::pair<int, size_t> sizes[] = {{16, 16}, {17, 18}, {21, 2},  {22, 3},
                                          {25, 12}, {26, 4},  {131, 1}, {224, 59}};
  size_t total = 0;
  for (auto [kind, n] : sizes) EXPECT_EQ(HelpMsg(static_cast<uint8_t>(kind)).size(), n) << kind;
  for (int kind = 0; kind < 256; ++kind) total += HelpMsg(static_cast<uint8_t>(kind)).size();
  EXPECT_EQ(total, 16u + 18 + 2 + 3 + 12 + 4 + 1 + 59);

  size_t longest = 0;
  const auto scan = [&](std::span<const uint8_t* const> texts) {
    for (const uint8_t* t : texts) {
      ASSERT_NE(t, nullptr);
      longest = std::max(longest, Split(t).first.size());
    }
  };
  scan(ErrMsg);
  scan(WarnMsg);
  for (auto [kind, n] : sizes) scan(HelpMsg(static_cast<uint8_t>(kind)));
  EXPECT_EQ(longest, 38u);
}

// The controller's own spelling and spacing survive.
TEST(MsgTables, OddTextsKeptAsTheyAre) {
  const std::pair<const uint8_t*, const uint8_t*> cases[] = {
      {NoLinkMsg, "Obrazovka není aktualizována"_k},
      {ErrMsg[21], "ERROR 21: Cyba potenciometrů"_k},
      {ErrMsg[34], "ERROR 34: Chyba encoderu osy X "_k},
      {ErrMsg[44], "ERROR 44:"_k},
      {ErrMsg[48], "ERROR 48: Chyba orovnávání, požadavek\rna automatické nelze akceptovat"_k},
      {ErrMsg[49], "ERROR 49: Chyba orovnáváení"_k},
      {WarnMsg[11], "Ruční koleč\to zamčeno"_k},
      {HelpMsg(17)[11], "UVR = Volba uvrati pro přidávání\r 0= v obou, 1= levá, 2= pravá "_k},
      {HelpMsg(26)[3], "SP  obvodova rychlost"_k},
      {HelpMsg(224)[25], "P26 = "_k},
  };
  for (auto [got, want] : cases)
    EXPECT_STREQ(reinterpret_cast<const char*>(got), reinterpret_cast<const char*>(want));
  // Kamenický bytes: "ů" is 0x96, "í" 0xA1, "á" 0xA0.
  EXPECT_EQ(ErrMsg[21][27], 0x96);
  EXPECT_EQ(NoLinkMsg[13], 0xA1);
}

}  // namespace
