// mkpict: compiles the text art of the panel pictures and the logo into
// the C++ tables of graphics/panel.h.
//
//   mkpict OUT.cpp ART.txt...
//
// An art file is a list of pictures. Lines starting with ';' and empty
// lines are ignored.
//
//   colour CHAR N                  CHAR paints colour N (0..15) in the
//                                  images of this file
//   image TABLE INDEX CELLS ROWS   a picture of CELLS cells (8 CELLS
//                                  pixels) by ROWS rows, stored as cells
//                                  (4 bytes, plane 0 first) in TABLE, at
//                                  INDEX 0.. or as the whole table (-)
//   logo TABLE BYTES ROWS COLOUR   a one-colour bitmap: BYTES, ROWS,
//                                  COLOUR, then the rows ('#' paints,
//                                  '.' leaves alone), bit 7 leftmost
//
// Each header is followed by exactly ROWS lines of exactly 8 CELLS (or
// 8 BYTES) characters; anything after the fifth word of a header is a
// note. A table with indexes becomes an array of arrays of equal size.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::vector<uint8_t> bytes;
  std::string where;
};

struct Table {
  bool indexed = false;
  std::map<int, Entry> entries;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ":" << line << ": " << what << "\n";
  std::exit(1);
}

int Number(const std::string& file, int line, const std::string& word, int lo, int hi) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != 0 || v < lo || v > hi)
    Fail(file, line, "'" + word + "' is not a number " + std::to_string(lo) + ".." + std::to_string(hi));
  return static_cast<int>(v);
}

// A picture row of colours into cells: plane k takes the pixels whose
// colour has bit k, bit 7 of each byte the leftmost pixel.
void Cells(const std::vector<int>& row, std::vector<uint8_t>& out) {
  for (std::size_t c = 0; c < row.size() / 8; ++c) {
    std::array<uint8_t, 4> planes{};
    for (int i = 0; i < 8; ++i)
      for (int k = 0; k < 4; ++k)
        if ((row[c * 8 + i] >> k) & 1) planes[k] |= static_cast<uint8_t>(0x80 >> i);
    out.insert(out.end(), planes.begin(), planes.end());
  }
}

void Read(const std::string& file, std::map<std::string, Table>& tables) {
  std::ifstream in(file);
  if (!in) Fail(file, 0, "cannot open");
  std::array<int, 256> legend;
  legend.fill(-1);
  std::vector<std::string> lines;
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    lines.push_back(s);
  }
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& s = lines[n];
    const int line = static_cast<int>(n + 1);
    if (s.empty() || s[0] == ';') continue;
    std::istringstream words(s);
    std::string kind;
    words >> kind;
    if (kind == "colour") {
      std::string ch, value;
      words >> ch >> value;
      if (ch.size() != 1) Fail(file, line, "a colour is named by one character");
      legend[static_cast<uint8_t>(ch[0])] = Number(file, line, value, 0, 15);
      continue;
    }
    if (kind != "image" && kind != "logo") Fail(file, line, "expected colour, image or logo");
    std::string name, index, wide, high, colour;
    words >> name;
    if (kind == "image") words >> index;
    words >> wide >> high;
    if (kind == "logo") words >> colour;
    const bool logo = kind == "logo";
    const int w = Number(file, line, wide, logo ? 0 : 1, 80);
    const int h = Number(file, line, high, 0, logo ? 255 : 480);
    Table& table = tables[name];
    const bool indexed = !logo && index != "-";
    const int at = indexed ? Number(file, line, index, 0, 255) : 0;
    if (!table.entries.empty() && table.indexed != indexed)
      Fail(file, line, name + ": mixes whole and indexed pictures");
    table.indexed = indexed;
    if (table.entries.count(at)) Fail(file, line, name + ": picture given twice");
    Entry& e = table.entries[at];
    e.where = file + ":" + std::to_string(line);
    if (logo) {
      e.bytes = {static_cast<uint8_t>(w), static_cast<uint8_t>(h),
                 static_cast<uint8_t>(Number(file, line, colour, 0, 15))};
    }
    for (int r = 0; r < h; ++r) {
      ++n;
      if (n >= lines.size()) Fail(file, line, name + ": the picture ends early");
      const std::string& art = lines[n];
      const int at_line = static_cast<int>(n + 1);
      if (static_cast<int>(art.size()) != 8 * w)
        Fail(file, at_line, "a row of " + name + " must be " + std::to_string(8 * w) + " characters");
      if (logo) {
        for (int j = 0; j < w; ++j) {
          uint8_t b = 0;
          for (int i = 0; i < 8; ++i) {
            const char c = art[j * 8 + i];
            if (c == '#') b |= static_cast<uint8_t>(0x80 >> i);
            else if (c != '.') Fail(file, at_line, std::string("'") + c + "' in a logo row");
          }
          e.bytes.push_back(b);
        }
      } else {
        std::vector<int> row;
        for (char c : art) {
          const int v = legend[static_cast<uint8_t>(c)];
          if (v < 0) Fail(file, at_line, std::string("'") + c + "' has no colour");
          row.push_back(v);
        }
        Cells(row, e.bytes);
      }
    }
  }
}

void Bytes(std::ostream& out, const std::vector<uint8_t>& b, const char* indent) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i % 16 == 0) out << indent;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X,", b[i]);
    out << hex << ((i % 16 == 15 || i + 1 == b.size()) ? "\n" : " ");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: mkpict OUT.cpp ART.txt...\n";
    return 2;
  }
  std::map<std::string, Table> tables;
  for (int i = 2; i < argc; ++i) Read(argv[i], tables);

  std::ostringstream out;
  out << "// Generated by mkpict from the picture art; do not edit.\n"
         "#include \"graphics/panel.h\"\n";
  for (const auto& [name, table] : tables) {
    const std::size_t size = table.entries.begin()->second.bytes.size();
    int expect = 0;
    for (const auto& [at, e] : table.entries) {
      if (e.bytes.size() != size) Fail(e.where, 0, name + ": pictures of one table differ in size");
      if (at != expect++) Fail(e.where, 0, name + ": index " + std::to_string(expect - 1) + " is missing");
    }
    out << "\n";
    if (!table.indexed) {
      out << "const std::array<uint8_t, " << size << "> " << name << " = {\n";
      Bytes(out, table.entries.begin()->second.bytes, "    ");
      out << "};\n";
    } else {
      out << "const std::array<std::array<uint8_t, " << size << ">, " << table.entries.size() << "> " << name
          << " = {{\n";
      for (const auto& [at, e] : table.entries) {
        out << "    {  // " << at << "\n";
        Bytes(out, e.bytes, "        ");
        out << "    },\n";
      }
      out << "}};\n";
    }
  }

  const std::string text = out.str();
  std::ofstream f(argv[1], std::ios::binary);
  f << text;
  return f ? 0 : 1;
}
