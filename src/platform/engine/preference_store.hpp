// The persistent key-value store of 32-bit integers, 32-bit floats and texts.
//
// Reads are in-memory look-ups. Every write is committed to the SQLite file (WAL, synchronous
// NORMAL) before the call returns, so a killed process loses nothing already written. A
// Transaction groups several writes so that they commit together or not at all. A write the file
// refuses (disk full, I/O error) logs one line; the value still holds in memory for the run.
//
// Each key holds one value of one type: the type of its last write. Cross-type reads:
//   - an integer read as a float yields its value as a float;
//   - a float read as an integer truncates toward zero (NaN, infinities and floats beyond the
//     32-bit range yield the read's default);
//   - a number read as text, or text read as a number, yields the read's default.
// A store made without a file (the default constructor) keeps values for the run only.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

class PreferenceStore {
 public:
  enum class Type { Missing, Int, Float, Text };
  using Stored = std::variant<int32_t, float, std::string>;

  // In-memory store, nothing kept between runs.
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the store file. An unreadable or corrupt file is moved aside to
  // "<path>.corrupt-<time>" with a message in `note`, and a fresh store is started. Returns nullptr
  // only when no store can be created at `path` at all (error in `error`).
  // A file that another process holds locked is not corrupt: that is an error, nothing is moved.
  static std::unique_ptr<PreferenceStore> open(const std::string& path,
                                               std::string* error = nullptr,
                                               std::string* note = nullptr);

  int32_t get_int(std::string_view key, int32_t fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  Type type_of(std::string_view key) const;

  void set_int(std::string_view key, int32_t value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // Groups writes: they reach the file together when the outermost transaction commits; a
  // transaction destroyed without commit() rolls its writes back (in memory too). Transactions
  // nest by folding into the outermost one: an inner commit() only hands its writes on, and an
  // inner rollback dooms the whole outermost transaction, whose commit() then rolls everything
  // back and returns false. commit() also returns false when the file refused a write or the
  // commit itself; memory is then restored to its state before the transaction.
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool commit();

   private:
    PreferenceStore* store_;
    bool done_ = false;
  };

  // Called after every write that reached the file outside a transaction and after every
  // transaction that committed to the file: the browser build copies the file to lasting storage
  // from here.
  void set_commit_listener(std::function<void()> listener) {
    commit_listener_ = std::move(listener);
  }

  // Every key with its value, for dumps.
  const std::map<std::string, Stored, std::less<>>& all() const { return values_; }
  const std::string& path() const { return path_; }

 private:
  bool open_file(std::string* error, bool* corrupt);
  void close_file();
  void write(std::string_view key, Stored value);
  bool persist(std::string_view key, const Stored& value);
  bool exec(const char* sql);
  void begin();
  bool end(bool commit);
  void restore();

  std::map<std::string, Stored, std::less<>> values_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int depth_ = 0;
  bool doomed_ = false;  // an inner rollback or a refused write: the outermost commit rolls back
  std::map<std::string, std::optional<Stored>, std::less<>> undo_;  // values before the transaction
  std::function<void()> commit_listener_;
};

// Where the game keeps its store: $RR_PREFS_DIR/prefs.sqlite when that variable is set, else
// $XDG_DATA_HOME/railyard-rumble/prefs.sqlite, else ~/.local/share/railyard-rumble/prefs.sqlite.
std::string default_prefs_path();

}  // namespace rr
