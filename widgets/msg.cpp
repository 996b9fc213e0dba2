// MSG: the message line near the bottom of the mode screens. In order of
// precedence: the lost link, the controller's alarm, its error, warning or
// prompt, and, when it reports nothing, the help text of the parameter the
// operator has selected.
#include "widgets/msg.h"

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "image/image.h"
#include "widgets/grutil.h"
#include "widgets/util.h"

std::array<uint8_t, 256> MsgBuf;

namespace {

constexpr uint8_t CR = 13;  // splits a message into its two lines
constexpr uint8_t SMALL_FONT = 1;
constexpr uint8_t SYMBOL_FONT = 3;

// The field inside the frame, filled for every message but the help text.
void Field(uint8_t colour) { FillWin(10, 205, 260, 228, colour); }

// Help icon: five layers of symbol glyphs, each pair 14 + 11 pixels wide,
// top row 207.
void HelpIcon() {
  constexpr std::array<uint8_t, 3> outline{22, 23, 0};
  constexpr std::array<uint8_t, 3> body{24, 25, 0};
  constexpr std::array<uint8_t, 3> light{28, 29, 0};
  Text(12, 207, outline.data(), SYMBOL_FONT, 0);
  Text(12, 207, body.data(), SYMBOL_FONT, 11);
  Char(12, 207, 26, SYMBOL_FONT, 7);
  Char(26, 207, 27, SYMBOL_FONT, 6);
  Text(12, 207, light.data(), SYMBOL_FONT, 13);
}

}  // namespace

void MsgText(const uint8_t* text, uint8_t colour) {
  const uint8_t n = strccpy(MsgBuf.data(), text, CR);
  if (text[n] == CR) {
    CText(135, 205, MsgBuf.data(), SMALL_FONT, colour);
    CText(135, 215, text + n + 1, SMALL_FONT, colour);
  } else {
    CText(135, 210, MsgBuf.data(), SMALL_FONT, colour);
  }
}

void HelpText(const uint8_t* text) {
  const uint8_t n = strccpy(MsgBuf.data(), text, CR);
  HelpIcon();
  Text(43, 205, MsgBuf.data(), SMALL_FONT, 0);
  if (text[n] == CR) Text(43, 215, text + n + 1, SMALL_FONT, 0);
}

void Msg(uint8_t kind, uint8_t index) {
  Box(8, 203, 261, 229);
  if (ComErr.load(std::memory_order_relaxed) != 0) {
    Field(7);
    MsgText(NoLinkMsg, 0);
    return;
  }
  if ((DATA3[49] & 1) != 0) {
    Field(9);
    MsgText(ErrMsg[0], 13);
    return;
  }
  const uint8_t code = DATA3[D3_MSG];
  // Codes without a table entry (51..99, 121..255) show the field of their
  // range and no text.
  if (code >= 1 && code <= 99) {
    Field(9);
    if (code < ErrMsg.size()) MsgText(ErrMsg[code], 13);
    return;
  }
  if (code >= 100) {
    Field(13);
    if (code - 100u < WarnMsg.size()) MsgText(WarnMsg[code - 100u], 0);
    return;
  }
  if (index == 255) return;
  // A help index beyond the kind's table leaves the frame empty.
  const auto help = HelpMsg(kind);
  if (index < help.size()) HelpText(help[index]);
}
