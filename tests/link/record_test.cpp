/*
 * Exercises the line recorder through real files: bytes go in by RecordBytes, and the file is read
 * back raw or through RecParse. The fixture names a file in a new folder through Q93CLCD_RECORD,
 * which has to be set before RecordOpen. Tests close the recording before reading the file, so
 * that its content is complete.
 */
#include "link/pc_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "link/recording.h"

namespace {

class Record : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/q93rec.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    path_ = std::string(dir) + "/line.rec";
    setenv("Q93CLCD_RECORD", path_.c_str(), 1);
  }
  void TearDown() override {
    RecordClose();
    unsetenv("Q93CLCD_RECORD");
    std::remove(path_.c_str());
  }
  // Gives an empty vector when the file does not exist, just as for an empty file.
  std::vector<uint8_t> File() const {
    std::ifstream f(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  void Write(const std::vector<uint8_t>& bytes) const {
    std::ofstream f(path_, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static void Send(std::initializer_list<uint8_t> bytes) {
    const std::vector<uint8_t> v(bytes);
    RecordBytes(v.data(), v.size());
  }
  std::string path_;
};

std::vector<RecRecord> Parse(const std::vector<uint8_t>& file) {
  std::vector<RecRecord> recs;
  std::string err;
  EXPECT_TRUE(RecParse(file, recs, err)) << err;
  return recs;
}

TEST_F(Record, EveryReadBecomesOneRecordInOrder) {
  RecordOpen();
  Send({0xAA, 0x59, 0x08});
  usleep(2000);
  Send({0x00, 0xF5});
  RecordClose();
  const auto file = File();
  const auto recs = Parse(file);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(std::vector<uint8_t>(recs[0].bytes.begin(), recs[0].bytes.end()),
            (std::vector<uint8_t>{0xAA, 0x59, 0x08}));
  EXPECT_EQ(std::vector<uint8_t>(recs[1].bytes.begin(), recs[1].bytes.end()),
            (std::vector<uint8_t>{0x00, 0xF5}));
  // The stamps count microseconds, so the pause between the two reads must show in full.
  EXPECT_GE(recs[1].us, recs[0].us + 2000);
  // One file header, two record heads and 3 + 2 data bytes, with nothing in between.
  EXPECT_EQ(file.size(), REC_HEADER.size() + 2 * REC_HEAD + 5);
}

TEST_F(Record, ARestartContinuesTheRecordingAfterItsLastCompleteRecord) {
  RecordOpen();
  Send({1, 2, 3});
  RecordClose();
  auto file = File();
  const uint64_t first = Parse(file)[0].us;
  // A crash in the middle of a record leaves its head and part of its bytes.
  file.insert(file.end(), {0x10, 0, 0, 0, 0, 0, 0, 0, 5, 0, 9, 9});
  Write(file);

  // Reopening has to drop the torn record; if the new one were written behind it, the byte 4 would
  // not be found as the second record.
  RecordOpen();
  Send({4});
  RecordClose();
  const auto again = File();
  const auto recs = Parse(again);  // the records point into the file's bytes
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].bytes[0], 1);
  EXPECT_EQ(recs[1].bytes[0], 4);
  // Time must not run backwards across a restart, even though both runs share one file.
  EXPECT_GE(recs[1].us, first);
}

TEST_F(Record, AFileThatIsNoRecordingIsLeftAlone) {
  Write({'h', 'e', 'l', 'l', 'o', '\n'});
  RecordOpen();
  Send({1, 2, 3});
  RecordClose();
  EXPECT_EQ(File(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}));
}

TEST_F(Record, NothingHappensWithoutTheSetting) {
  // Undoes what SetUp set, so RecordOpen finds no path and the later calls must do nothing.
  unsetenv("Q93CLCD_RECORD");
  RecordOpen();
  Send({1});
  RecordClose();
  EXPECT_TRUE(File().empty());
}

}  // namespace
