#include "link/pc_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/recording.h"

namespace {

using Clock = std::chrono::steady_clock;

int recFd = -1;
Clock::time_point recStart;
uint64_t recBase = 0;  // time of the last record already in the file

bool WriteAll(int fd, const uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// An existing recording is continued after its last complete record, its
// times going on from there; a record cut short by a crash is cut off. A
// file that is not a recording is left alone and nothing is recorded.
bool Continue(int fd, const char* path) {
  std::vector<uint8_t> old;
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t r = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(old.size()));
    if (r < 0) return false;
    if (r == 0) break;
    old.insert(old.end(), chunk, chunk + r);
  }
  if (old.empty()) return WriteAll(fd, reinterpret_cast<const uint8_t*>(REC_HEADER.data()), REC_HEADER.size());
  std::vector<RecRecord> recs;
  std::string err;
  if (!RecParse(old, recs, err)) {
    std::fprintf(stderr, "q93clcd: not recording to %s: %s\n", path, err.c_str());
    return false;
  }
  std::size_t end = REC_HEADER.size();
  if (!recs.empty()) {
    const RecRecord& last = recs.back();
    recBase = last.us;
    end = static_cast<std::size_t>(last.bytes.data() + last.bytes.size() - old.data());
  }
  return end == old.size() || ::ftruncate(fd, static_cast<off_t>(end)) == 0;
}

}  // namespace

void RecordOpen() {
  const char* path = std::getenv("Q93CLCD_RECORD");
  if (path == nullptr || *path == 0 || recFd >= 0) return;
  const int fd = ::open(path, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror("q93clcd: cannot open the recording file");
    return;
  }
  if (!Continue(fd, path)) {
    ::close(fd);
    return;
  }
  recStart = Clock::now();
  recFd = fd;
}

void RecordBytes(const uint8_t* bytes, std::size_t n) {
  if (recFd < 0) return;
  while (n > 0) {
    const std::size_t part = n < 65535 ? n : 65535;
    const auto us = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - recStart).count());
    std::vector<uint8_t> rec(REC_HEAD + part);
    RecHead(rec.data(), recBase + us, static_cast<uint16_t>(part));
    std::copy(bytes, bytes + part, rec.begin() + REC_HEAD);
    // One write per record: O_APPEND keeps it whole at the end of the file.
    if (::write(recFd, rec.data(), rec.size()) != static_cast<ssize_t>(rec.size())) {
      std::fputs("q93clcd: recording stopped: the file cannot be written\n", stderr);
      RecordClose();
      return;
    }
    bytes += part;
    n -= part;
  }
}

void RecordClose() {
  if (recFd >= 0) ::close(recFd);
  recFd = -1;
}
