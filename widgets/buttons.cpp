// The soft-key bar: four raised light-blue tiles down the right edge of the
// canvas, one per function key, with one or two lines of caption each.
#include "graphics/graphics.h"
#include "widgets/grutil.h"

namespace {

constexpr std::array<uint8_t, 4> TileTop{10, 70, 130, 190};
constexpr int16_t CaptionCol = 290;
constexpr uint8_t CaptionColour = 13;

}  // namespace

void Buttons(const BtnRec& texts) {
  for (const uint8_t t : TileTop) FZone1S(270, t, 310, static_cast<uint8_t>(t + 40), 3);
  for (std::size_t k = 0; k < TileTop.size(); ++k) {
    const uint8_t t = TileTop[k];
    const uint8_t* first = texts[2 * k];
    const uint8_t* second = texts[2 * k + 1];
    if (second != nullptr) {
      CText(CaptionCol, static_cast<uint8_t>(t + 8), first, 0, CaptionColour);
      CText(CaptionCol, static_cast<uint8_t>(t + 21), second, 0, CaptionColour);
    } else if (first != nullptr) {
      CText(CaptionCol, static_cast<uint8_t>(t + 15), first, 0, CaptionColour);
    }
  }
}
