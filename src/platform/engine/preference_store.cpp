#include "platform/engine/preference_store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <thread>

#include "platform/engine/log.hpp"
#include "platform/engine/preference_store_file.hpp"

namespace rr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), "
    "value, sum INTEGER) WITHOUT ROWID";
constexpr const char* kAddSum = "ALTER TABLE prefs ADD COLUMN sum INTEGER";
// A commit whose outcome the file did not report is looked up here before it is made again.
// Every commit of the store stamps the file header (its identity), which is how a write-ahead
// log is known as the store's own: the clearing below commits with the stamp too.
constexpr const char* kCommits =
    "CREATE TABLE IF NOT EXISTS commits(session INTEGER PRIMARY KEY, serial INTEGER NOT NULL); "
    "BEGIN IMMEDIATE; DELETE FROM commits; ";
constexpr const char* kMark =
    "INSERT INTO commits(session, serial) VALUES (?1, ?2) "
    "ON CONFLICT(session) DO UPDATE SET serial = excluded.serial";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kSelectWithSum = "SELECT key, type, value, sum FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value, sum) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, "
    "sum = excluded.sum";
// A lock held by another program is waited for this long before the write waits in memory.
constexpr int kBusyMilliseconds = 25;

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

// The fields a row's check value covers.
char type_letter(const PreferenceStore::Stored& v) {
  return std::holds_alternative<int32_t>(v) ? 'i' : std::holds_alternative<float>(v) ? 'f' : 't';
}
std::string value_bytes(const PreferenceStore::Stored& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    if (std::isnan(*f)) return "nan";
    char b[sizeof(float)];
    std::memcpy(b, f, sizeof b);
    return std::string(b, sizeof b);
  }
  return std::get<std::string>(v);
}
int64_t sum_of(const std::string& key, const PreferenceStore::Stored& v) {
  return store_file::row_sum(key, type_letter(v), value_bytes(v));
}

// Result codes that say the file itself is no usable database; every other failure (locks,
// permissions, space, I/O) says nothing about the bytes in it.
bool is_damage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The check reports a page it could not read with the result code of the read: a page that
// could not be read because of a lock or an I/O error says nothing about the bytes in it.
int integrity_failure(const std::string& report) {
  const std::string marker = "error code";
  for (size_t at = report.find(marker); at != std::string::npos; at = report.find(marker, at + 1)) {
    const char* code = report.c_str() + at + marker.size();
    while (*code == ' ' || *code == '=') ++code;
    int rc = std::atoi(code);
    if (!is_damage(rc)) return rc;
  }
  return SQLITE_CORRUPT;
}

std::string uri_escaped(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

// Whether another program holds the file's write lock, found on a connection and a thread of
// their own; the only state shared with the main thread is the two flags.
struct PreferenceStore::LockProbe {
  std::thread thread;
  std::atomic<bool> done{false};
  std::atomic<bool> busy{false};

  explicit LockProbe(const std::string& path) {
    thread = std::thread([this, path] {
      bool held = false;
      std::error_code ec;
      sqlite3* db = nullptr;
      if (fs::is_regular_file(path, ec) &&
          sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Never the connection that checkpoints the log into the store: only a look.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, kBusyMilliseconds);
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        held = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        if (rc == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      }
      sqlite3_close_v2(db);
      busy = held;
      done = true;
    });
  }
  ~LockProbe() {
    if (thread.joinable()) thread.join();
  }
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
  probe_.reset();
  if (saving_ == Saving::Waiting && !queue_.empty() && !retry())
    Log::info("Preference store " + path_ + ": " + std::to_string(queue_.size()) +
              " changes of this run were not saved (" + problem_ + ")");
  close_file();
  if (lock_fd_ >= 0) ::close(lock_fd_);  // only after SQLite has let go of its own locks
}

void PreferenceStore::close_file() {
  for (sqlite3_stmt** s : {&upsert_, &stamp_, &mark_}) {
    if (*s) sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

PreferenceStore::FileCheck PreferenceStore::check_file(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT && !store_file::exists(path)) return {FileKind::Nothing, {}};
    return {FileKind::Unreadable, std::strerror(errno)};
  }
  if (S_ISDIR(st.st_mode)) return {FileKind::Unreadable, "is a folder"};
  if (S_ISFIFO(st.st_mode)) return {FileKind::Unreadable, "is a FIFO"};
  if (!S_ISREG(st.st_mode)) return {FileKind::Unreadable, "is not a regular file"};
  if (st.st_size == 0) return {FileKind::Nothing, {}};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {FileKind::Unreadable, std::strerror(errno)};
  char first = 0;
  const ssize_t got = ::read(fd, &first, 1);
  const int err = errno;
  ::close(fd);
  if (got < 0) return {FileKind::Unreadable, std::strerror(err)};
  store_file::Header h = store_file::read_header(path);
  if (!h.sqlite) return {FileKind::NotAStore, {}};
  if (h.application_id == store_file::kApplicationId) return {FileKind::Store, {}};
  if (h.application_id != 0) return {FileKind::Foreign, {}};
  // A store from before the header carried the game's mark has the game's table, and so has one
  // whose run ended without closing it (a killed process, a page reloaded): its marks are still
  // in its write-ahead log. A database with no table at all holds nothing of anyone's (a store
  // cut short while it was first made).
  sqlite3* db = nullptr;
  FileKind kind = FileKind::Store;
  const std::string uri = "file:" + uri_escaped(path) + "?mode=ro";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    const bool ours = sqlite3_prepare_v2(db, kSelectAll, -1, &s, nullptr) == SQLITE_OK;
    sqlite3_finalize(s);
    s = nullptr;  // finalized: the second finalize below must not see it again
    bool tables = false;
    if (!ours &&
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema LIMIT 1", -1, &s, nullptr) == SQLITE_OK)
      tables = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    if (!ours && tables) kind = FileKind::Foreign;
  }
  sqlite3_close_v2(db);
  return {kind, {}};
}

bool PreferenceStore::is_store_or_nothing(const std::string& path) {
  const FileKind kind = check_file(path).kind;
  return kind == FileKind::Nothing || kind == FileKind::Store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::string& path, std::string* error,
                                                       std::string* note, OpenOptions options) {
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
  if (options.named_by_user && !is_store_or_nothing(path))
    return fail("Preference store " + path +
                " is not a store of this game; it was left as it is and nothing was opened");

  auto store = std::make_unique<PreferenceStore>();
  store->path_ = path;
  store->named_by_user_ = options.named_by_user;
  store->saving_ = Saving::Saved;
  std::string why;
  Values salvage;
  Outcome outcome = store->open_file(&why, &salvage);
  if (outcome == Outcome::Ok) {
    store->keep_unreadable_rows(note);
    return store;
  }
  if (outcome != Outcome::Damaged) {
    store->wait_for_file(why, outcome == Outcome::Unavailable);
    if (error) *error = store->problem_;
    return store;
  }

  std::string move_error;
  const bool only_log = why.find("write-ahead log") != std::string::npos;
  std::string aside = store_file::move_aside(path, only_log, &move_error);
  if (aside.empty())
    return fail("Preference store " + path + " is unreadable (" + why +
                ") and cannot be moved aside: " + move_error);
  std::string message = only_log ? "Preference store " + path + ": " + why + "; moved it to " +
                                       aside + "-wal (with a copy of the store at " + aside +
                                       ") and opened the store without it"
                                 : "Preference store " + path + " is unreadable (" + why +
                                       "); moved it to " + aside + " and started a fresh store";
  if (!only_log && !salvage.empty())
    message += " with the " + std::to_string(salvage.size()) + " values that could be read";
  Log::info(message);
  if (note) *note = message;
  MovedAside moved{
      only_log ? aside + "-wal" : aside, why, only_log, only_log ? 0 : salvage.size(), {}};

  store = std::make_unique<PreferenceStore>();
  store->path_ = path;
  store->named_by_user_ = options.named_by_user;
  store->saving_ = Saving::Saved;
  Values ignored;
  outcome = store->open_file(&why, &ignored);
  if (outcome == Outcome::Damaged)
    return fail("Preference store " + path + " cannot be created: " + why);
  if (outcome != Outcome::Ok) store->wait_for_file(why, outcome == Outcome::Unavailable);
  if (!salvage.empty()) {
    Transaction carry(*store);
    for (auto& [key, value] : salvage) store->write(key, value);
    carry.commit();
  }
  if (outcome != Outcome::Ok && error) *error = store->problem_;
  store->moved_aside_ = std::move(moved);
  return store;
}

// A row that cannot be read is damage of that row: the file as it is goes to a copy beside it
// (so nothing the player had is lost), and only then do the unreadable rows leave the store,
// in one stamped commit, so that the next start does not find them again. When no copy can be
// made the rows stay in the file for a later start; the player is told either way.
void PreferenceStore::keep_unreadable_rows(std::string* note) {
  if (unreadable_.empty() || !db_) return;
  std::vector<std::string> keys(unreadable_.begin(), unreadable_.end());
  unreadable_.clear();
  std::string names;
  for (const std::string& k : keys) names += (names.empty() ? "\"" : ", \"") + k + "\"";
  MovedAside moved;
  moved.why = "the stored value of " + names +
              (keys.size() == 1 ? " fails its check" : " fail their check");
  moved.values_kept = values_.size();
  moved.unreadable = keys;
  moved.to = unreadable_copy_;
  std::string message;
  if (!moved.to.empty()) {
    bool removed = exec("BEGIN IMMEDIATE");
    sqlite3_stmt* drop = nullptr;
    if (removed)
      removed = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &drop, nullptr) ==
                SQLITE_OK;
    for (size_t i = 0; removed && i < keys.size(); ++i) {
      sqlite3_reset(drop);
      sqlite3_bind_text(drop, 1, keys[i].c_str(), -1, SQLITE_TRANSIENT);
      removed = sqlite3_step(drop) == SQLITE_DONE;
    }
    sqlite3_finalize(drop);
    removed = removed && sqlite3_step(stamp_) == SQLITE_DONE;
    sqlite3_reset(stamp_);
    removed = removed && exec("COMMIT");
    if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
    message = "Preference store " + path_ + ": " + moved.why + "; kept a copy of the file at " +
              moved.to +
              (removed ? " and opened the store without it" : " (the row stays in the file)");
  } else {
    message = "Preference store " + path_ + ": " + moved.why +
              "; no copy of the file could be made (" + unreadable_copy_error_ +
              "), so the row stays in the file";
  }
  Log::info(message);
  if (note) *note = message;
  moved_aside_ = std::move(moved);
}

std::unique_ptr<PreferenceStore> PreferenceStore::unopened(const std::string& path,
                                                           const std::string& cause) {
  auto store = std::make_unique<PreferenceStore>();
  store->path_ = path;
  store->wait_for_file(cause, false);
  return store;
}

void PreferenceStore::wait_for_file(const std::string& cause, bool retryable) {
  const bool first = saving_ != Saving::Waiting || problem_ != cause;
  saving_ = Saving::Waiting;
  problem_ = cause;
  retryable_ = retryable;
  next_retry_ = std::chrono::steady_clock::now() + kRetryInterval;
  if (first)
    Log::info("Preference store " + path_ + ": progress is not being saved: " + cause +
              (retryable ? "; the store keeps it in memory and tries again" : ""));
}

bool PreferenceStore::take_lock(std::string* why, bool* in_use) {
  *in_use = false;
  if (lock_fd_ >= 0) return true;
  std::error_code ec;
  auto kind = fs::status(path_, ec).type();
  if (!ec && kind != fs::file_type::not_found && kind != fs::file_type::regular) {
    *why = path_ + " is not a file";
    return false;
  }
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  int refused = fd < 0 ? errno : 0;
  // A file that may be read but not written is still locked, to be read; one that is not there
  // (in a folder that refuses a new file) is reported by the refusal, not by its absence.
  if (fd < 0 && (refused == EACCES || refused == EROFS || refused == EPERM))
    fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *why = "cannot open " + path_ + ": " + std::strerror(errno == ENOENT ? refused : errno);
    return false;
  }
  // One copy of the game writes a store at a time; the lock goes when the process ends, however.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    *in_use = err == EWOULDBLOCK;
    *why = *in_use ? path_ + " is in use by another copy of the game"
                   : "cannot lock " + path_ + ": " + std::strerror(err);
    return false;
  }
  lock_fd_ = fd;
  return true;
}

PreferenceStore::Outcome PreferenceStore::open_file(std::string* why, Values* salvage) {
  bool in_use = false;
  if (!take_lock(why, &in_use)) {
    read_without_writing();
    return Outcome::Unavailable;
  }
  // Another program's database is never adopted: opening it would stamp the game's marks into
  // its header. The game runs without saving and says so.
  if (check_file(path_).kind == FileKind::Foreign) {
    *why = path_ + " is another program's database, not a store of this game; it was left as it is";
    return Outcome::Refused;
  }
  // Checked before SQLite sees the files: opening would replay the log into the store.
  if (std::string foreign; store_file::wal_is_foreign(path_, &foreign)) {
    *why = foreign;
    return Outcome::Damaged;
  }
  auto fault = [&](int rc, const std::string& what) {
    *why = what;
    if (is_damage(rc) && db_) load_rows(salvage);
    close_file();
    if (is_damage(rc)) {
      // Only a file this game made is moved; another program's file stays where it is.
      if (named_by_user_ && !is_store_or_nothing(path_)) return Outcome::Refused;
      return Outcome::Damaged;
    }
    read_without_writing();
    return Outcome::Unavailable;
  };
  auto message = [this](int rc) {
    return path_ + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  };

  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fault(rc, message(rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyMilliseconds);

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
  if (result != "ok")
    return fault(integrity_failure(result), "integrity check: " + one_line(result));
  result.clear();
  if ((rc = first_row("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                      &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  const bool has_table = !result.empty();
  if (has_table) {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    // Only a statement the table cannot answer says it is someone else's; a failed read is no
    // verdict on the table.
    if (rc != SQLITE_OK && rc != SQLITE_ERROR) return fault(rc, message(rc));
    if (rc != SQLITE_OK) {
      // Someone else's table under the game's name: not damage, and not the game's to move.
      *why = path_ + " holds another program's \"prefs\" table";
      close_file();
      return Outcome::Refused;
    }
    Values stored;
    if (!load_rows(&stored)) {
      rc = sqlite3_errcode(db_);
      return fault(rc, message(rc));
    }
    values_ = std::move(stored);
    // A row that cannot be read: the file is copied as it is before anything writes to it.
    if (!unreadable_.empty() && unreadable_copy_.empty())
      unreadable_copy_ = store_file::copy_aside(path_, &unreadable_copy_error_);
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *why = path_ + " is read-only";
    close_file();
    return Outcome::Unavailable;
  }

  // From here on the store writes: the log mode, the table, the marks in the header.
  if ((rc = first_row("PRAGMA journal_mode=WAL", &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  if (result != "wal") {
    *why = path_ + ": write-ahead log refused (" + result + ")";
    close_file();
    return Outcome::Unavailable;
  }
  if ((rc = first_row("PRAGMA synchronous=NORMAL", &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fault(rc, message(rc));
  sqlite3_stmt* probe = nullptr;
  bool has_sum = sqlite3_prepare_v2(db_, "SELECT sum FROM prefs", -1, &probe, nullptr) == SQLITE_OK;
  sqlite3_finalize(probe);
  if (!has_sum && (rc = sqlite3_exec(db_, kAddSum, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fault(rc, message(rc));

  if ((rc = first_row("PRAGMA user_version", &result)) != SQLITE_OK) return fault(rc, message(rc));
  identity_ = static_cast<int32_t>(std::strtol(result.c_str(), nullptr, 10));
  if ((rc = first_row("PRAGMA application_id", &result)) != SQLITE_OK)
    return fault(rc, message(rc));
  if (identity_ == 0 || result != std::to_string(store_file::kApplicationId)) {
    if (identity_ == 0) {
      std::random_device device;
      std::uniform_int_distribution<int32_t> pick(1, INT32_MAX);
      identity_ = pick(device);
    }
    std::string marks = "PRAGMA application_id = " + std::to_string(store_file::kApplicationId) +
                        "; PRAGMA user_version = " + std::to_string(identity_);
    if ((rc = sqlite3_exec(db_, marks.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
      return fault(rc, message(rc));
  }
  std::string stamp = "PRAGMA user_version = " + std::to_string(identity_);
  rc = sqlite3_prepare_v3(db_, stamp.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stamp_, nullptr);
  if (rc != SQLITE_OK) return fault(rc, message(rc));
  rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fault(rc, message(rc));
  if (session_ == 0) {
    std::random_device device;
    session_ = std::uniform_int_distribution<int64_t>(1, INT64_MAX)(device);
    // Only this copy of the game writes the file: earlier runs' records are no longer needed.
    const std::string clear = kCommits + stamp + "; COMMIT";
    if ((rc = sqlite3_exec(db_, clear.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
      if (sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return fault(rc, message(rc));
    }
  }
  rc = sqlite3_prepare_v3(db_, kMark, -1, SQLITE_PREPARE_PERSISTENT, &mark_, nullptr);
  if (rc != SQLITE_OK) return fault(rc, message(rc));
  std::string version;
  if (first_row("PRAGMA data_version", &version) == SQLITE_OK)
    data_version_ = std::strtoll(version.c_str(), nullptr, 10);
  return Outcome::Ok;
}

// Reads every row into `into`. A row that cannot be one of the store's values is skipped with a
// line naming its key; the others load. Returns false when the table cannot be read to its end
// (the rows read until then are in `into`).
bool PreferenceStore::load_rows(Values* into) {
  sqlite3_stmt* probe = nullptr;
  const bool with_sum = sqlite3_prepare_v2(db_, kSelectWithSum, -1, &probe, nullptr) == SQLITE_OK;
  sqlite3_finalize(probe);
  auto scan = [&](const std::string& order) {
    sqlite3_stmt* rows = nullptr;
    std::string sql = std::string(with_sum ? kSelectWithSum : kSelectAll) + order;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &rows, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      std::string key = column_text(rows, 0);
      std::string type = column_text(rows, 1);
      int kind = sqlite3_column_type(rows, 2);
      std::optional<Stored> value;
      if (type == "int" && kind == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(rows, 2);
        if (v >= INT32_MIN && v <= INT32_MAX) value = static_cast<int32_t>(v);
      } else if (type == "float" && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
        value = static_cast<float>(sqlite3_column_double(rows, 2));
      } else if (type == "float" && kind == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
      } else if (type == "text" && kind == SQLITE_TEXT) {
        value = column_text(rows, 2);
      }
      if (!value) {
        Log::info("Preference store " + path_ + ": skipped \"" + key +
                  "\": its stored value is not a readable " + type + " value");
        unreadable_.insert(std::move(key));
        continue;
      }
      // Rows from before the check value existed carry none and are taken as they are.
      if (with_sum && sqlite3_column_type(rows, 3) != SQLITE_NULL &&
          sqlite3_column_int64(rows, 3) != sum_of(key, *value)) {
        Log::info("Preference store " + path_ + ": skipped \"" + key +
                  "\": its stored value fails its check (the row is damaged)");
        unreadable_.insert(std::move(key));
        continue;
      }
      into->emplace(std::move(key), std::move(*value));
    }
    sqlite3_finalize(rows);
    return rc;
  };
  int rc = scan("");
  if (rc == SQLITE_DONE) return true;
  // A damaged table: the rows beyond the damage may still be reached from the other end.
  scan(" ORDER BY key DESC");
  return false;
}

// The values of a file that cannot be written now, so that the run shows the player's progress.
void PreferenceStore::read_without_writing() {
  close_file();
  const std::string uris[] = {"file:" + uri_escaped(path_) + "?mode=ro",
                              "file:" + uri_escaped(path_) + "?mode=ro&immutable=1"};
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return;  // a FIFO would hold the game
  for (const std::string& uri : uris) {
    if (!store_file::exists(path_)) return;
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      Values stored;
      bool whole = load_rows(&stored);
      if (whole || !stored.empty()) {
        values_ = std::move(stored);
        close_file();
        return;
      }
    }
    close_file();
  }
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
  if (saving_ != Saving::Memory) {
    if (depth_ == 0) {
      {
        Transaction single(*this);
        write(key, std::move(value));
        single.commit();
      }
      retry_if_due();
      return;
    }
    if (!in_change_) journal_.push_back({std::string(key), value, {}});
    // Once the file has refused the transaction nothing more of it goes there.
    if (file_writable() && !file_refused_ && !persist(key, value)) file_refused_ = true;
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
  sqlite3_bind_int64(s, 4, sum_of(std::string(key), value));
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
  file_refused_ = false;
  journal_.clear();
  queue_mark_ = queue_.size();
  ++serial_;
  if (!file_writable()) return;
  if (!exec("BEGIN IMMEDIATE")) {
    file_refused_ = true;
    return;
  }
  // Under the write lock: what another connection committed since is read again, so that a
  // read-modify-write in this transaction works on the stored values.
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    int64_t version = sqlite3_column_int64(s, 0);
    if (version != data_version_ && queue_.empty()) {
      Values stored;
      if (load_rows(&stored)) values_ = std::move(stored);
    }
    data_version_ = version;
  }
  sqlite3_finalize(s);
}

bool PreferenceStore::end(bool commit) {
  if (depth_ == 0) return false;
  if (!commit) doomed_ = true;
  if (--depth_ > 0) return !doomed_;  // folded into the outermost transaction
  bool ok = !doomed_;
  if (db_ && saving_ == Saving::Saved) {
    bool stored = ok && !file_refused_ && mark(serial_) && sqlite3_step(stamp_) == SQLITE_DONE;
    if (stamp_) sqlite3_reset(stamp_);
    if (stored && !exec("COMMIT")) stored = false;
    std::string cause = path_ + ": " + sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
    if (ok && !stored) {
      wait_for_file(cause);
      // After a failed commit the connection's view of the file may not be what the file holds:
      // the retry opens it again and reads what really reached it.
      close_file();
    }
    if (ok && stored && commit_listener_) commit_listener_();
  }
  if (!ok) {
    restore();
    queue_.resize(queue_mark_);
  } else if (saving_ == Saving::Waiting) {
    for (Pending& p : journal_) {
      p.serial = serial_;
      enqueue(std::move(p));
    }
  }
  journal_.clear();
  undo_.clear();
  doomed_ = false;
  file_refused_ = false;
  return ok;
}

void PreferenceStore::enqueue(Pending p) {
  // A value written again right after itself needs to reach the file only once.
  if (!p.key.empty() && !queue_.empty() && queue_.back().key == p.key) {
    queue_.back() = std::move(p);
    return;
  }
  queue_.push_back(std::move(p));
}

void PreferenceStore::restore() {
  for (auto& [k, v] : undo_) {
    if (v)
      values_[k] = *v;
    else
      values_.erase(k);
  }
}

bool PreferenceStore::update(const Change& change) {
  Transaction t(*this);
  if (saving_ != Saving::Memory) journal_.push_back({std::string(), int32_t{0}, change});
  const bool outer = in_change_;
  in_change_ = true;
  change(*this);
  in_change_ = outer;
  return t.commit();
}

// Runs the waiting changes again, in order, on the values the file holds now, and commits them
// together. Memory then holds what the file holds.
bool PreferenceStore::replay(std::string* cause) {
  *cause = path_ + ": ";
  if (!exec("BEGIN IMMEDIATE")) {
    *cause += sqlite3_errmsg(db_);
    return false;
  }
  Values stored;
  if (!load_rows(&stored)) {
    *cause += sqlite3_errmsg(db_);
    exec("ROLLBACK");
    return false;
  }
  Values memory = std::move(values_);
  values_ = std::move(stored);
  const Saving was = saving_;
  saving_ = Saving::Saved;
  depth_ = 1;
  in_change_ = false;
  bool ok = true;
  // A commit the file reported as failed may have reached it all the same: not made twice.
  const uint64_t done = applied();
  uint64_t last = done;
  for (Pending& p : queue_) {
    if (p.serial <= done) continue;
    last = std::max(last, p.serial);
    if (!p.key.empty()) {
      ok = persist(p.key, p.value);
      values_[p.key] = p.value;
    } else {
      in_change_ = true;
      // A waiting change runs on the stored values; its writes reach the file directly.
      undo_.clear();
      file_refused_ = false;
      p.change(*this);
      in_change_ = false;
      ok = !file_refused_;
    }
    if (!ok) break;
  }
  depth_ = 0;
  journal_.clear();
  undo_.clear();
  ok = ok && mark(last) && sqlite3_step(stamp_) == SQLITE_DONE;
  sqlite3_reset(stamp_);
  if (ok && !exec("COMMIT")) ok = false;
  *cause += sqlite3_errmsg(db_);
  if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
  file_refused_ = false;
  if (!ok) {
    values_ = std::move(memory);
    saving_ = was;
    return false;
  }
  return true;
}

bool PreferenceStore::mark(uint64_t serial) {
  sqlite3_reset(mark_);
  sqlite3_bind_int64(mark_, 1, session_);
  sqlite3_bind_int64(mark_, 2, static_cast<int64_t>(serial));
  int rc = sqlite3_step(mark_);
  sqlite3_reset(mark_);
  return rc == SQLITE_DONE;
}

uint64_t PreferenceStore::applied() {
  sqlite3_stmt* s = nullptr;
  uint64_t serial = 0;
  if (sqlite3_prepare_v2(db_, "SELECT serial FROM commits WHERE session = ?1", -1, &s, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_int64(s, 1, session_);
    if (sqlite3_step(s) == SQLITE_ROW) serial = static_cast<uint64_t>(sqlite3_column_int64(s, 0));
  }
  sqlite3_finalize(s);
  return serial;
}

bool PreferenceStore::retry() {
  if (saving_ != Saving::Waiting) return saving_ == Saving::Saved;
  if (!retryable_ || depth_ > 0) return false;
  next_retry_ = std::chrono::steady_clock::now() + kRetryInterval;
  if (!db_) {
    Values memory = values_;
    std::string why;
    Values salvage;
    saving_ = Saving::Saved;  // lets open_file prepare the file for writing
    Outcome outcome = open_file(&why, &salvage);
    values_ = std::move(memory);
    if (outcome != Outcome::Ok) {
      saving_ = Saving::Waiting;
      // A file found damaged while waiting is left to the next start, which moves it aside.
      if (outcome != Outcome::Unavailable) retryable_ = false;
      if (why != problem_) wait_for_file(why, retryable_);
      return false;
    }
    saving_ = Saving::Waiting;
  }
  if (std::string cause; !replay(&cause)) {
    close_file();
    if (cause != problem_) wait_for_file(cause);
    return false;
  }
  Log::info("Preference store " + path_ + ": progress is being saved again (" +
            std::to_string(queue_.size()) + " waiting changes written)");
  queue_.clear();
  problem_.clear();
  saving_ = Saving::Saved;
  if (commit_listener_) commit_listener_();
  return true;
}

void PreferenceStore::retry_if_due() {
  if (saving_ != Saving::Waiting || !retryable_) return;
  if (probe_) {
    if (!probe_->done) return;
    const bool busy = probe_->busy;
    probe_.reset();
    if (!busy) {
      retry();
    } else {
      next_retry_ = std::chrono::steady_clock::now() + kRetryInterval;
    }
    return;
  }
  if (std::chrono::steady_clock::now() < next_retry_) return;
#ifdef __EMSCRIPTEN__
  // A page has no second thread, and no other program shares its file.
  retry();
#else
  probe_ = std::make_unique<LockProbe>(path_);
#endif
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
