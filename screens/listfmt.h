// List records: how a parameter list turns data-image fields into value
// texts in ValBuf. A record table is indexed by the cursor (DATA3 byte 40).
#pragma once
#include <array>
#include <cstdint>
#include <span>

struct ListRec {
  uint8_t row;     // list entry and value buffer; 255 = none
  uint8_t format;  // 0..10, see FmtList
  uint8_t step;    // hand-wheel step glyph 0..3
  const uint8_t* field;
};

// Program names of the group slots (format 5): the record of a program
// code gives, as its row, the number of the code's name in PgmChoices;
// row 255 for a code without a name.
extern const std::array<ListRec, 16> PgmCodeMap;
extern const std::array<const uint8_t*, 13> PgmChoices;

// Formats the first count records of the table into ValBuf (row by row).
void FmtList(std::span<const ListRec> recs, uint8_t count);

// The record the cursor stands on; a cursor at or past the end of the
// table gives a record with row 255 (nothing highlighted).
const ListRec& CurRec(std::span<const ListRec> recs);
