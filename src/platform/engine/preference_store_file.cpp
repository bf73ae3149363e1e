#include "platform/engine/preference_store_file.hpp"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace rr::store_file {

namespace fs = std::filesystem;

namespace {

constexpr char kSqliteMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr size_t kHeaderBytes = 100;
constexpr size_t kUserVersionAt = 60;
constexpr size_t kApplicationIdAt = 68;
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

uint32_t big_endian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t little_endian(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

std::vector<unsigned char> read_bytes(const std::string& path, size_t limit) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};  // a FIFO would hold the game, a device not end
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes;
  if (!in) return bytes;
  in.seekg(0, std::ios::end);
  auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
  in.seekg(0);
  bytes.resize(std::min(size, limit));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
  return bytes;
}

Header parse_header(const unsigned char* p, size_t n) {
  Header h;
  h.exists = true;
  h.size = n;
  // The length test comes first because it keeps memcmp and the field reads below inside the
  // buffer. On a mismatch, identity and application_id stay 0.
  if (n < kHeaderBytes || std::memcmp(p, kSqliteMagic, sizeof kSqliteMagic) != 0) return h;
  h.sqlite = true;
  h.identity = static_cast<int32_t>(big_endian(p + kUserVersionAt));
  h.application_id = big_endian(p + kApplicationIdAt);
  return h;
}

// The write-ahead log's running checksum over `n` bytes (a multiple of 8).
void wal_sum(bool big, const unsigned char* p, size_t n, uint32_t sum[2]) {
  uint32_t s0 = sum[0], s1 = sum[1];
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t x0 = big ? big_endian(p + i) : little_endian(p + i);
    uint32_t x1 = big ? big_endian(p + i + 4) : little_endian(p + i + 4);
    // The second sum uses the s0 just updated, so the order matters: from {0, 0}, words 1 and 2
    // give s0 = 1, then s1 = 2 + 1 = 3.
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
  sum[0] = s0;
  sum[1] = s1;
}

// What the log's valid commits hold: how many there are, how many left the header page (page 1)
// out, and the header page as of the last commit that wrote one.
struct LoggedCommits {
  int commits = 0;
  int without_header = 0;
  std::optional<std::vector<unsigned char>> header_page;
};

LoggedCommits logged_commits(const std::string& wal) {
  std::vector<unsigned char> log = read_bytes(wal, size_t{64} << 20);
  constexpr size_t kLogHeader = 32, kFrameHeader = 24;
  if (log.size() < kLogHeader) return {};
  uint32_t magic = big_endian(log.data());
  if (magic != 0x377f0682 && magic != 0x377f0683) return {};
  const bool big = magic & 1;
  const uint32_t page_size = big_endian(log.data() + 8);
  if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1))) return {};
  uint32_t sum[2] = {0, 0};
  wal_sum(big, log.data(), 24, sum);
  if (sum[0] != big_endian(log.data() + 24) || sum[1] != big_endian(log.data() + 28)) return {};
  LoggedCommits out;
  std::optional<std::vector<unsigned char>> latest;
  bool header_in_commit = false;
  for (size_t at = kLogHeader; at + kFrameHeader + page_size <= log.size();
       at += kFrameHeader + page_size) {
    const unsigned char* frame = log.data() + at;
    if (std::memcmp(frame + 8, log.data() + 16, 8) != 0) break;  // salts of an older log
    wal_sum(big, frame, 8, sum);
    wal_sum(big, frame + kFrameHeader, page_size, sum);
    if (sum[0] != big_endian(frame + 16) || sum[1] != big_endian(frame + 20)) break;
    if (big_endian(frame) == 1) {
      latest.emplace(frame + kFrameHeader, frame + kFrameHeader + page_size);
      header_in_commit = true;
    }
    if (big_endian(frame + 4) != 0) {  // a commit frame
      ++out.commits;
      if (!header_in_commit) ++out.without_header;
      header_in_commit = false;
      out.header_page = latest;
    }
  }
  return out;
}

}  // namespace

bool exists(const std::string& path) {
  std::error_code ec;
  // Links are not followed, so a dangling link still counts as a taken name.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

Header read_header(const std::string& path) {
  if (!exists(path)) return {};
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  std::vector<unsigned char> bytes = read_bytes(path, kHeaderBytes);
  Header h = parse_header(bytes.data(), bytes.size());
  // parse_header saw at most 100 bytes, so its size gives way to the file's real one when that is
  // known.
  h.size = ec ? bytes.size() : size;
  return h;
}

bool wal_is_foreign(const std::string& path, std::string* why) {
  Header store = read_header(path);
  if (!store.sqlite || store.identity == 0) return false;  // nothing to compare with
  const LoggedCommits log = logged_commits(path + "-wal");
  // Every commit of the store stamps its header, so a commit without the header page was made
  // by another program (a row changed with an SQLite tool, the log of another database).
  if (log.without_header > 0) {
    *why = "its write-ahead log holds " + std::to_string(log.without_header) + " of " +
           std::to_string(log.commits) + " commits that the store did not write";
    return true;
  }
  if (!log.header_page) return false;
  const std::vector<unsigned char>& page = *log.header_page;
  Header logged = parse_header(page.data(), page.size());
  if (!logged.sqlite) {
    *why = "its write-ahead log replaces the store's header with something else";
    return true;
  }
  if (logged.application_id != store.application_id) {
    *why = "its write-ahead log belongs to another program's database";
    return true;
  }
  if (logged.identity != store.identity) {
    *why = "its write-ahead log belongs to another store (number " +
           std::to_string(logged.identity) + ", the store is number " +
           std::to_string(store.identity) + ")";
    return true;
  }
  return false;
}

int64_t row_sum(const std::string& key, char type, const std::string& bytes) {
  // FNV-1a over the three fields, each followed by its length so that moved bytes differ.
  uint64_t h = 1469598103934665603ull;
  auto feed = [&h](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    // The length goes in low byte first: 3 is fed as 3, then seven zeros.
    for (size_t n = s.size(), i = 0; i < 8; ++i, n >>= 8)
      h = (h ^ static_cast<unsigned char>(n)) * 1099511628211ull;
  };
  feed(key);
  feed(std::string(1, type));
  feed(bytes);
  return static_cast<int64_t>(h >> 1);  // SQLite integers are signed
}

std::string aside_name(const std::string& path) {
  std::string base =
      path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  for (int n = 2; exists(aside); ++n) aside = base + "." + std::to_string(n);
  return aside;
}

std::string copy_aside(const std::string& path, std::string* why) {
  const std::string aside = aside_name(path);
  std::error_code ec;
  fs::copy_file(path, aside, ec);
  if (!ec && exists(path + "-wal")) fs::copy_file(path + "-wal", aside + "-wal", ec);
  if (ec) {
    *why = ec.message();
    fs::remove(aside, ec);
    return {};
  }
  return aside;
}

std::string move_aside(const std::string& path, bool keep_store, std::string* why) {
  const std::string aside = aside_name(path);
  std::error_code ec;
  if (keep_store)
    fs::copy_file(path, aside, ec);
  else
    fs::rename(path, aside, ec);
  if (ec) {
    *why = ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (!exists(from)) continue;
    fs::rename(from, aside + suffix, ec);
    // A journal left beside the store would be replayed into it: remove it if it cannot move.
    if (ec) fs::remove(from, ec);
  }
  return aside;
}

}  // namespace rr::store_file
