// What the preference store knows about its file before and besides SQLite: the header fields
// that say whose file it is, whether a write-ahead log beside it belongs to it, the check value
// of a row, and moving a damaged file aside without ever overwriting an earlier copy.
#pragma once

#include <cstdint>
#include <string>

namespace rr::store_file {

// Written into the header's application id by every store of this game.
inline constexpr uint32_t kApplicationId = 0x52527331;

struct Header {
  bool exists = false;
  uint64_t size = 0;    // bytes
  bool sqlite = false;  // starts with the SQLite header
  uint32_t application_id = 0;
  int32_t identity = 0;  // the store's own number (the header's user version); 0 = none
};
Header read_header(const std::string& path);

// Whether the `-wal` beside `path` holds committed frames the store did not write: a commit
// without the header page (every commit of the store stamps it), or a last committed header page
// with another application id or another store identity than the store file. A log with nothing
// committed is taken as the store's own. `why` says what differs.
bool wal_is_foreign(const std::string& path, std::string* why);

// The check value of one row, over its key, type and value bytes.
int64_t row_sum(const std::string& key, char type, const std::string& bytes);

// A free name beside `path` for a kept copy: "<path>.corrupt-<unix time>", with ".2", ".3"...
// added when that name is taken.
std::string aside_name(const std::string& path);

// Copies the store file (and its write-ahead log, as "<copy>-wal") to aside_name(path), leaving
// both in place. Returns the copy's name, or an empty text with the reason in `why`.
std::string copy_aside(const std::string& path, std::string* why);

// Moves the store file and its journal files to "<path>.corrupt-<unix time>" (with ".2", ".3"...
// added when that name is taken). With `keep_store`, the store file is copied instead and only
// the journal files move. Returns the new name, or an empty text with the reason in `why`.
std::string move_aside(const std::string& path, bool keep_store, std::string* why);

bool exists(const std::string& path);

}  // namespace rr::store_file
