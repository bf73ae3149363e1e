#include "platform/engine/preference_store.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/engine/log.hpp"

namespace rr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), "
    "value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The journal files that belong to a store file and travel with it when it is moved aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool path_exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string column_text(sqlite3_stmt* s, int column) {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(s, column));
  int n = sqlite3_column_bytes(s, column);
  return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

// The integrity report spans lines; a log line keeps the start of it on one.
std::string one_line(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  if (text.size() > 160) text = text.substr(0, 160) + "...";
  return text;
}

// Moves the store file and its journal files to "<path>.corrupt-<unix time>" (with ".2", ".3"...
// added when that name is taken, so an earlier copy is never overwritten). Returns the new name,
// or an empty text with the reason in `why`.
std::string move_aside(const std::string& path, std::string* why) {
  std::string base =
      path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  for (int n = 2; path_exists(aside); ++n) aside = base + "." + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    *why = ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (!path_exists(from)) continue;
    fs::rename(from, aside + suffix, ec);
    // A journal left beside a fresh file would be replayed into it: remove it if it cannot move.
    if (ec) fs::remove(from, ec);
  }
  return aside;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
  close_file();
}

void PreferenceStore::close_file() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::string& path, std::string* error,
                                                       std::string* note) {
  auto fail = [&](const std::string& message) -> std::unique_ptr<PreferenceStore> {
    Log::info(message);
    if (error) *error = message;
    return nullptr;
  };
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec)
      return fail("Preference store: cannot create the folder " + parent.string() + ": " +
                  ec.message());
  }

  auto store = std::make_unique<PreferenceStore>();
  store->path_ = path;
  std::string why;
  bool damaged = false;
  if (store->open_file(&why, &damaged)) return store;
  if (!damaged) return fail("Preference store " + path + " cannot be opened: " + why);

  std::string move_error;
  std::string aside = move_aside(path, &move_error);
  if (aside.empty())
    return fail("Preference store " + path + " is unreadable (" + why +
                ") and cannot be moved aside: " + move_error);
  std::string message = "Preference store " + path + " is unreadable (" + why + "); moved it to " +
                        aside + " and started a fresh store";
  Log::info(message);
  if (note) *note = message;

  store = std::make_unique<PreferenceStore>();
  store->path_ = path;
  if (!store->open_file(&why, &damaged))
    return fail("Preference store " + path + " cannot be created: " + why);
  return store;
}

bool PreferenceStore::open_file(std::string* why, bool* damaged) {
  *damaged = false;
  const bool existed = path_exists(path_);
  // Result codes that say the file itself is no usable store (as opposed to locked or read-only).
  auto fault = [&](int rc, const std::string& what, bool schema = false) {
    int primary = rc & 0xff;
    *why = what;
    *damaged = schema || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
               (existed && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR));
    close_file();
    return false;
  };
  auto message = [this](int rc) {
    return std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  };

  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fault(rc, message(rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  // Runs a statement and keeps the first column of its first row.
  auto first_row = [this](const char* sql, std::string* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        *out = column_text(s, 0);
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    return rc;
  };

  // Everything that can find the file unusable runs before anything writes to it, so that a
  // file moved aside keeps the bytes it had.
  std::string result;
  if ((rc = first_row("PRAGMA integrity_check", &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  if (result != "ok") return fault(SQLITE_CORRUPT, "integrity check: " + one_line(result));
  result.clear();
  if ((rc = first_row("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                      &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  if (!result.empty()) {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) return fault(rc, "not a preference store: " + message(rc), true);
  }
  if ((rc = first_row("PRAGMA journal_mode=WAL", &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  if (result != "wal") return fault(SQLITE_ERROR, "write-ahead log refused (" + result + ")");
  if ((rc = first_row("PRAGMA synchronous=NORMAL", &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fault(rc, message(rc));

  sqlite3_stmt* rows = nullptr;
  rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &rows, nullptr);
  if (rc != SQLITE_OK) return fault(rc, message(rc));
  values_.clear();
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    std::string key = column_text(rows, 0);
    std::string type = column_text(rows, 1);
    int kind = sqlite3_column_type(rows, 2);
    if (type == "int" && kind == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(rows, 2);
      if (v >= INT32_MIN && v <= INT32_MAX) {
        values_[key] = static_cast<int32_t>(v);
        continue;
      }
    } else if (type == "float" && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
      values_[key] = static_cast<float>(sqlite3_column_double(rows, 2));
      continue;
    } else if (type == "float" && kind == SQLITE_NULL) {
      values_[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
      continue;
    } else if (type == "text" && kind == SQLITE_TEXT) {
      values_[key] = column_text(rows, 2);
      continue;
    }
    Log::info("Preference store " + path_ + ": skipped the unreadable value of \"" + key + "\"");
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) return fault(rc, message(rc));

  rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fault(rc, message(rc));
  return true;
}

int32_t PreferenceStore::get_int(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) {
    if (!std::isfinite(*f) || *f >= 2147483648.0f || *f < -2147483648.0f) return fallback;
    return static_cast<int32_t>(std::trunc(*f));
  }
  return fallback;
}

float PreferenceStore::get_float(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int32_t>(&it->second)) return static_cast<float>(*i);
  return fallback;
}

std::string PreferenceStore::get_string(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

PreferenceStore::Type PreferenceStore::type_of(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return Type::Missing;
  if (std::holds_alternative<int32_t>(it->second)) return Type::Int;
  if (std::holds_alternative<float>(it->second)) return Type::Float;
  return Type::Text;
}

void PreferenceStore::set_int(std::string_view key, int32_t value) {
  write(key, value);
}
void PreferenceStore::set_float(std::string_view key, float value) {
  write(key, value);
}
void PreferenceStore::set_string(std::string_view key, std::string_view value) {
  write(key, std::string(value));
}

void PreferenceStore::write(std::string_view key, Stored value) {
  // Once a transaction is doomed nothing more reaches the file: its rollback discards it all.
  bool kept = false;
  if (db_ && !(depth_ > 0 && doomed_)) {
    kept = persist(key, value);
    if (!kept && depth_ > 0) doomed_ = true;
  }
  auto it = values_.find(key);
  if (depth_ > 0 && !undo_.contains(key)) {
    undo_.emplace(std::string(key),
                  it == values_.end() ? std::nullopt : std::optional<Stored>(it->second));
  }
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  if (kept && depth_ == 0 && commit_listener_) commit_listener_();
}

bool PreferenceStore::persist(std::string_view key, const Stored& value) {
  sqlite3_stmt* s = upsert_;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                    SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, static_cast<double>(*f));
  } else {
    const std::string& t = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, "text", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc == SQLITE_DONE) return true;
  Log::info("Preference store " + path_ + " could not save \"" + std::string(key) +
            "\": " + sqlite3_errmsg(db_));
  return false;
}

bool PreferenceStore::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::info("Preference store " + path_ + ": " + sql + " failed: " + sqlite3_errmsg(db_));
  return false;
}

void PreferenceStore::begin() {
  if (depth_++ > 0) return;
  doomed_ = false;
  if (db_ && !exec("BEGIN IMMEDIATE")) doomed_ = true;
}

bool PreferenceStore::end(bool commit) {
  if (depth_ == 0) return false;
  if (!commit) doomed_ = true;
  if (--depth_ > 0) return !doomed_;  // folded into the outermost transaction
  bool ok = !doomed_;
  if (db_) {
    if (ok && !exec("COMMIT")) ok = false;
    if (!ok && sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
  }
  if (!ok) restore();
  undo_.clear();
  doomed_ = false;
  if (ok && db_ && commit_listener_) commit_listener_();
  return ok;
}

void PreferenceStore::restore() {
  for (auto& [k, v] : undo_) {
    if (v)
      values_[k] = *v;
    else
      values_.erase(k);
  }
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(&store) {
  store_->begin();
}
PreferenceStore::Transaction::~Transaction() {
  if (!done_) store_->end(false);
}
bool PreferenceStore::Transaction::commit() {
  if (done_) return false;
  done_ = true;
  return store_->end(true);
}

std::string default_prefs_path() {
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  if (std::string dir = env("RR_PREFS_DIR"); !dir.empty())
    return (fs::path(dir) / "prefs.sqlite").string();
  fs::path base;
  // Relative XDG paths are invalid and must be ignored.
  if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    std::string home = env("HOME");
    if (home.empty())
      if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    base = fs::path(home.empty() ? "." : home) / ".local" / "share";
  }
  return (base / "railyard-rumble" / "prefs.sqlite").string();
}

}  // namespace rr
