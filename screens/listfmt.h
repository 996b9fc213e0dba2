// List records: how a parameter list turns data-image fields into value
// texts in ValBuf. A record table is indexed by the cursor (DATA3 byte 40).
#pragma once
#include <cstdint>
#include <span>

struct ListRec {
  uint8_t row;     // list entry and value buffer; 255 = none
  uint8_t format;  // 0..10, see FmtList
  uint8_t step;    // hand-wheel step glyph 0..3
  const uint8_t* field;
};

void FmtList(std::span<const ListRec> recs, uint8_t count);

// The record the cursor stands on; a cursor at or past the end of the
// table gives a record with row 255 (nothing highlighted).
const ListRec& CurRec(std::span<const ListRec> recs);
