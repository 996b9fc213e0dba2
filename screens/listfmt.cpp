// List value formatting: a record table turns data-image fields into the
// value texts of ValBuf, one buffer per list row.
#include "screens/listfmt.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "graphics/kam.h"
#include "image/image.h"
#include "screens/screen.h"
#include "widgets/util.h"

namespace {

constexpr ListRec NoRec{255, 0, 0, nullptr};

constexpr std::array<uint8_t, 2> BoxOn{0xF1, 0};   // ticked check box (small font)
constexpr std::array<uint8_t, 2> BoxOff{0xF0, 0};  // empty check box

struct ProbeName {
  uint8_t code;
  const uint8_t* name;
};
constexpr std::array<ProbeName, 7> ProbeNames{{
    {4, "P"_k},
    {9, "A"_k},
    {18, "Z TCHIN"_k},
    {19, "P TCHIN"_k},
    {36, "P PZ"_k},
    {50, "Z TCHIN PZ"_k},
    {65, "W"_k},
}};

// A constant text into a value buffer, cut to the buffer's 15 characters.
void Put(std::array<uint8_t, 16>& buf, const uint8_t* text) {
  const std::size_t n = strnlen(reinterpret_cast<const char*>(text), buf.size() - 1);
  std::memcpy(buf.data(), text, n);
  buf[n] = 0;
}

}  // namespace

const ListRec& CurRec(std::span<const ListRec> recs) {
  const uint8_t cursor = DATA3[D3_CURSOR];
  return cursor < recs.size() ? recs[cursor] : NoRec;
}

void FmtList(std::span<const ListRec> recs, uint8_t count) {
  const std::size_t n = count < recs.size() ? count : recs.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ListRec& r = recs[i];
    if (r.format < 1 || r.format > 10 || r.row >= ValBuf.size() || r.field == nullptr) continue;
    std::array<uint8_t, 16>& buf = ValBuf[r.row];
    const uint8_t v = r.field[0];
    switch (r.format) {
      case 1: b2s(buf.data(), r.field, 0); break;
      case 2: d2s(buf.data(), r.field, 0); break;
      case 3: f2s(buf.data(), r.field, 0); break;
      case 4: c2s(buf.data(), r.field, 0); break;
      case 5:
        // A program code without a name leaves the buffer as it was.
        if (v < PgmCodeMap.size() && PgmCodeMap[v].row < PgmChoices.size())
          Put(buf, PgmChoices[PgmCodeMap[v].row]);
        break;
      case 6: Put(buf, v == 0 ? "nastavitelná"_k : "rychle"_k); break;
      case 7: Put(buf, v != 0 ? BoxOn.data() : BoxOff.data()); break;
      case 8: Put(buf, v != 0 ? "in"_k : "mm"_k); break;
      case 9: Put(buf, v != 0 ? "HDAPT"_k : "HTPAD"_k); break;
      case 10:
        for (const ProbeName& p : ProbeNames)
          if (p.code == v) Put(buf, p.name);
        break;
      default: break;
    }
  }
}
