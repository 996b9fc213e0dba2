// The parameter list: a sunken frame with one row of name and value per
// entry and the selected entry on a bar; when the entries do not fit, the
// window scrolls to keep the selected entry in view and a track with a
// thumb shows where it lies.
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "widgets/grutil.h"

namespace {

constexpr uint8_t Row(int y) { return static_cast<uint8_t>(y); }
constexpr int16_t Col(int x) { return static_cast<int16_t>(x); }

constexpr int RowPitch = 13;
constexpr uint8_t ListFont = 1;

// One entry e on the text row r; vc is the column the values end on.
void Entry(int16_t x, uint8_t r, int16_t vc, const uint8_t* const* names,
           const uint8_t* const* values, int e, uint8_t colour) {
  const uint8_t* name = names != nullptr ? names[e] : nullptr;
  const uint8_t* value = values != nullptr ? values[e] : nullptr;
  if (name != nullptr) Text(Col(x + 5), r, name, ListFont, colour);
  if (value != nullptr) {
    if (name != nullptr)
      RText(vc, r, value, ListFont, colour);
    else
      Text(Col(x + 5), r, value, ListFont, colour);
  }
}

}  // namespace

void List(int16_t x, uint8_t y, int16_t width, uint8_t rows, const uint8_t* const* names,
          const uint8_t* const* values, uint8_t count, uint8_t sel, uint8_t* top, uint8_t edit) {
  const uint8_t v = rows < count ? rows : count;
  const uint8_t h = Row(RowPitch * v + 3);
  const int16_t x2 = Col(x + width);
  Sunken(x, y, x2, Row(y + h));

  const uint8_t bar = edit != 0 ? 13 : 3;
  const uint8_t selColour = edit != 0 ? 9 : 15;
  auto colourOf = [&](int e) -> uint8_t { return e == sel ? selColour : 0; };

  if (count <= rows) {
    if (sel < count)
      FillWin(Col(x + 2), Row(y + RowPitch * sel + 2), Col(x2 - 2), Row(y + RowPitch * sel + 14),
              bar);
    for (int e = 0; e < count; ++e)
      Entry(x, Row(y + RowPitch * e + 2), Col(x2 - 4), names, values, e, colourOf(e));
    return;
  }

  // The track: a checkerboard five columns wide.
  for (int c = 0; c < 5; ++c)
    DotVLine(Col(x2 - 6 + c), Row(y + 2), Row(y + h - 2), 14, static_cast<uint8_t>(c & 1));

  uint8_t t = *top;
  if (t > sel)
    t = sel;
  else if (t + rows <= sel && sel < count)
    t = static_cast<uint8_t>(sel - rows + 1);
  // A top index that would show rows past the last entry (never reached from
  // 0 by the rule above) is brought back, so no entry past the tables is read.
  if (t + rows > count) t = static_cast<uint8_t>(count - rows);
  *top = t;

  if (sel < count)
    FillWin(Col(x + 2), Row(y + RowPitch * (sel - t) + 2), Col(x2 - 7),
            Row(y + RowPitch * (sel - t) + 14), bar);
  for (int i = 0; i < rows; ++i)
    Entry(x, Row(y + RowPitch * i + 2), Col(x2 - 9), names, values, t + i, colourOf(t + i));

  if (sel < count) {
    const auto hh = static_cast<uint16_t>(RowPitch * rows);
    auto size = static_cast<uint16_t>(hh / count);
    if (size < 3) size = 3;
    const auto pos = static_cast<uint16_t>(static_cast<uint16_t>((hh - size - 1) * sel) /
                                           static_cast<uint16_t>(count - 1));
    FZone1(Col(x2 - 6), Row(y + pos + 2), Col(x2 - 2), Row(y + pos + size + 2), 14);
  }
}
