// The machine panels on the left half of most screens: the X, distance, Z,
// Override and Offset windows, the table stroke bar with the dwell timers,
// and the dwell-timer key.
#include "screens/panels.h"

#include <array>
#include <cstdint>
#include <limits>

#include "graphics/kam.h"
#include "image/image.h"
#include "screens/screen.h"
#include "widgets/grutil.h"
#include "widgets/util.h"

namespace {

// Window captions in the large font's compact letters; the status sign
// comes from bits 0 and 1 of DATA3 byte 12.
constexpr std::array<const uint8_t*, 4> XTitles{"X>"_r, "X*"_r, "X="_r, "X*"_r};
constexpr std::array<const uint8_t*, 8> DistTitles{"A>"_r, "A*"_r, "A="_r, "A*"_r,
                                                   "V>"_r, "V*"_r, "V="_r, "V*"_r};
constexpr const uint8_t* ZTitle = "Z="_r;

constexpr std::array<uint8_t, 2> Percent{0xA5, 0};  // system font: %
constexpr std::array<uint8_t, 2> Micro{0xA6, 0};    // system font: micro sign

constexpr uint8_t WIN = 128;  // window digits

// Position of a reversal point on the 0..233 scale of the stroke bar, the
// table at 116. Worked in 64 bits; a result beyond 16 bits stays beyond
// the scale instead of wrapping back onto it.
int16_t BarPos(int32_t point, int32_t centre, int32_t span) {
  const int64_t pos = (static_cast<int64_t>(point) - centre) * 233 / span + 116;
  if (pos > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (pos < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(pos);
}

// One dwell timer window: seconds and "sec", no caption.
void DwellWin(int16_t x, const uint8_t* secs) {
  b2s(NumBuf.data(), secs, WIN);
  strcat_(NumBuf.data(), "sec"_k);
  WinS(x, 180, ""_k, NumBuf.data());
}

}  // namespace

void PosPanel(uint8_t flags) {
  const uint8_t status = DATA3[12];
  if ((status & 0x01) == 0) XHold = ldt(&DATA3[42]);

  if ((flags & 0x04) != 0) {
    f2s(NumBuf.data(), &DATA3[54], WIN);
    WinL(8, 62, ""_k, NumBuf.data());
  } else {
    l2s(NumBuf.data(), XHold, WIN);
    WinL(8, 62, XTitles[status & 3], NumBuf.data());
  }

  if ((flags & 0x01) != 0) {
    b2s(NumBuf.data(), &DATA3[34], WIN);
    strcat_(NumBuf.data(), Percent.data());
    WinS(8, 100, "Override"_k, NumBuf.data());
  }
  if ((flags & 0x02) != 0) {
    t2s(NumBuf.data(), &DATA1[46], WIN);
    strcat_(NumBuf.data(), Micro.data());
    WinS(88, 100, "Offset"_k, NumBuf.data());
  }

  const bool fromV = (DATA3[D3_MODE] & 0x40) != 0;
  const int32_t ref = ldt(fromV ? &DATA3[31] : &DATA3[28]);
  l2s(NumBuf.data(), ldt(&DATA3[3]) - ref, WIN);
  WinL(8, 122, DistTitles[(fromV ? 4 : 0) + (status & 3)], NumBuf.data());

  f2s(NumBuf.data(), &DATA3[45], WIN);
  WinL(8, 152, ZTitle, NumBuf.data());
}

void StrokePanel(uint8_t flags) {
  const int32_t span = ldt(&DATA3[6]) - ldt(&DATA3[9]);
  const uint8_t stroke = DATA3[51];
  if (span != 0) {
    const int32_t centre = ldt(&DATA3[0]);
    const bool dress = (flags & 0x01) != 0;
    const int32_t right = ldt(dress ? &DATA3[19] : &DATA3[13]);
    const int32_t left = ldt(dress ? &DATA3[22] : &DATA3[16]);

    uint8_t bar = flags & 0x80;
    if ((stroke & 0x08) != 0) bar += 0x44;
    if ((stroke & 0x30) != 0) bar += 0x01;
    if ((stroke & 0x20) != 0) bar += 0x02;
    if ((stroke & 0xC0) != 0) bar += 0x10;
    if ((stroke & 0x40) != 0) bar += 0x20;
    ZBarGraph(116, BarPos(left, centre, span), BarPos(right, centre, span), bar);
  }

  if (DATA6[4] != 1) return;
  const bool editShow = (DATA3[D3_MODE] & 0x01) != 0 && (flags & 0x02) != 0;
  if ((stroke & 0x80) != 0 && (DATA3[52] != 0 || editShow)) DwellWin(210, &DATA3[52]);
  if ((stroke & 0x10) != 0 && (DATA3[53] != 0 || editShow)) DwellWin(8, &DATA3[53]);
}

void TimerKey() {
  if (DATA6[4] == 1 && (DATA3[51] & 0x90) != 0) {
    BtnTexts[4] = "SET"_k;
    BtnTexts[5] = "T"_k;
  }
}
