// The persistent key-value store of 32-bit integers, 32-bit floats and texts.
//
// Reads are in-memory look-ups. Every write is committed to the SQLite file (WAL, synchronous
// NORMAL) before the call returns, so a killed process loses nothing already written. A
// Transaction groups several writes so that they commit together or not at all.
//
// A file that cannot take a write now (disk full, I/O error, no permission, locked by another
// program, or held by another copy of the game) is never treated as damaged: the values stay in
// memory, saving() turns to Waiting with the cause in problem(), and the store retries later.
// The waiting changes then reach the file in their order, each change made with update() read
// again on the values the file holds at that moment. Only a file that SQLite reports as no
// database or as malformed is moved aside. A row whose value fails its check (changed by another
// program, a flipped bit) is damage of that row: a copy of the file is kept beside it before the
// row leaves the store, and moved_aside() names the value.
//
// Each key holds one value of one type: the type of its last write. Cross-type reads:
//   - an integer read as a float yields its value as a float;
//   - a float read as an integer truncates toward zero (NaN, infinities and floats beyond the
//     32-bit range yield the read's default);
//   - a number read as text, or text read as a number, yields the read's default.
// A store made without a file (the default constructor) keeps values for the run only.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

// How PreferenceStore::open treats the file it is given.
struct StoreOpenOptions {
  // The path was named by the player or a script rather than chosen by the game: a file there
  // that is not a store this game made (not empty, no store header) is refused and left as it
  // is, even when SQLite cannot read it.
  bool named_by_user = false;
};

class PreferenceStore {
 public:
  enum class Type { Missing, Int, Float, Text };
  using Stored = std::variant<int32_t, float, std::string>;
  // A read-modify-write of some keys, see update().
  using Change = std::function<void(PreferenceStore&)>;

  // Whether what the store holds is in its file.
  enum class Saving {
    Memory,   // no file behind the store: nothing is kept after the run, by choice
    Saved,    // every value is in the file
    Waiting,  // the file cannot take the values now; they are kept in memory and retried
  };

  using OpenOptions = StoreOpenOptions;

  // How often a waiting store tries its file again from retry_if_due().
  static constexpr std::chrono::milliseconds kRetryInterval{2000};

  // In-memory store, nothing kept between runs.
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the store file. A file SQLite reports as no database or as malformed is
  // moved aside to "<path>.corrupt-<time>" (the rows that can still be read are carried into the
  // fresh store) with a message in `note`. A file that cannot be had now (locked, held by another
  // copy of the game, read-only, no space, I/O error) is left untouched: the store returned then
  // waits (saving() == Waiting, cause in problem() and in `error`) with the values it could read.
  // Returns nullptr, with the reason in `error`, when the folder cannot be made, when a damaged
  // file cannot be moved aside, or when `options.named_by_user` and the file is not a store.
  // Another program's SQLite database at the game's own path is never adopted: the store
  // returned waits without retrying (progress is kept for the run only) and says why.
  static std::unique_ptr<PreferenceStore> open(const std::string& path,
                                               std::string* error = nullptr,
                                               std::string* note = nullptr,
                                               OpenOptions options = {});

  // A store for this run only, standing in for the store at `path` that could not be opened at
  // all (`cause`): it waits, never retrying, so that the player is told progress is not kept.
  static std::unique_ptr<PreferenceStore> unopened(const std::string& path,
                                                   const std::string& cause);

  // What lies at a store's path before anything opens it.
  enum class FileKind {
    Nothing,     // missing or empty
    Store,       // a store this game made (or anything else: damage is open()'s to judge)
    Foreign,     // another program's SQLite database
    NotAStore,   // a file that is neither nothing nor an SQLite database of this game
    Unreadable,  // a folder, a FIFO, a device, or a file that cannot be read: `cause` says
  };
  struct FileCheck {
    FileKind kind = FileKind::Nothing;
    std::string cause;  // for Unreadable: "is a FIFO", "Permission denied"
  };
  // Looks at `path` without opening it for writing and without waiting on it (a FIFO is not
  // opened). Store and NotAStore tell a damaged file of the game from garbage only by the header.
  static FileCheck check_file(const std::string& path);
  // True when `path` holds nothing (missing or empty) or a store this game made; what the
  // scenario driver and the demo check before they empty or reuse a file they were given.
  static bool is_store_or_nothing(const std::string& path);

  int32_t get_int(std::string_view key, int32_t fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  Type type_of(std::string_view key) const;

  void set_int(std::string_view key, int32_t value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // Runs `change` as one write transaction: first the store takes the file's write lock and
  // reads again what another connection may have committed, so the change reads and writes the
  // stored values. When the file cannot take it now, the change's result holds in memory and the
  // change itself waits: on the retry it runs again on the values the file holds then. `change`
  // must only read and write this store. Returns false only when the change was rolled back
  // (it opened a Transaction that was not committed).
  bool update(const Change& change);

  // Groups writes: they reach the file together when the outermost transaction commits; a
  // transaction destroyed without commit() rolls its writes back (in memory too). Transactions
  // nest by folding into the outermost one: an inner commit() only hands its writes on, and an
  // inner rollback dooms the whole outermost transaction, whose commit() then rolls everything
  // back and returns false. When the file refuses the commit the writes hold in memory and wait
  // for the file (see saving()); commit() still returns true.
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

  Saving saving() const { return saving_; }
  // Whether a waiting store still tries its file; false: what waits is kept for this run only.
  bool retrying() const { return saving_ == Saving::Waiting && retryable_; }

  // What open() did with a damaged file, for the player to be told where it went.
  struct MovedAside {
    std::string to;          // where the old file is now
    std::string why;         // what was wrong with it
    bool only_log = false;   // only the write-ahead log went aside; the store itself opened
    size_t values_kept = 0;  // the values read from it into the fresh store
    // Rows that could not be read (a value failing its check): the store itself opened, a copy
    // of the file as it was is at `to` (empty when none could be made), and only these left it.
    std::vector<std::string> unreadable;
  };
  const std::optional<MovedAside>& moved_aside() const { return moved_aside_; }
  // Why the values are not reaching the file, naming it and the cause; empty unless Waiting.
  const std::string& problem() const { return problem_; }
  // Changes made in this run that wait for the file.
  size_t unsaved() const { return queue_.size(); }
  // Tries the file now (opening it first when needed) and writes what waits. True when saved.
  bool retry();
  // retry() at most once per kRetryInterval; cheap otherwise. The engine calls it every frame,
  // so it never waits on the file: whether another program still holds the file's lock is first
  // found by a probe on a thread of its own, and the store retries on a later call once the
  // probe found the lock free.
  void retry_if_due();

  // Called after every write that reached the file outside a transaction and after every
  // transaction (or retry of waiting changes) that committed to the file: the browser build copies
  // the file to lasting storage from here.
  void set_commit_listener(std::function<void()> listener) {
    commit_listener_ = std::move(listener);
  }

  // Every key with its value, for dumps.
  const std::map<std::string, Stored, std::less<>>& all() const { return values_; }
  const std::string& path() const { return path_; }

 private:
  enum class Outcome { Ok, Damaged, Unavailable, Refused };
  struct Pending {
    std::string key;  // a plain write of `value`, or (empty key) the change `change`
    Stored value;
    Change change;
    uint64_t serial = 0;  // the transaction it belongs to
  };
  using Values = std::map<std::string, Stored, std::less<>>;

  struct LockProbe;
  Outcome open_file(std::string* why, Values* salvage);
  void keep_unreadable_rows(std::string* note);
  bool take_lock(std::string* why, bool* in_use);
  bool load_rows(Values* into);
  void read_without_writing();
  void close_file();
  void wait_for_file(const std::string& cause, bool retryable = true);
  void write(std::string_view key, Stored value);
  bool persist(std::string_view key, const Stored& value);
  bool exec(const char* sql);
  bool file_writable() const { return db_ && saving_ == Saving::Saved; }
  void begin();
  bool end(bool commit);
  void restore();
  void enqueue(Pending p);
  bool replay(std::string* cause);
  bool mark(uint64_t serial);
  uint64_t applied();

  Values values_;
  std::string path_;
  bool named_by_user_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* stamp_ = nullptr;  // writes the store's identity into the file header
  sqlite3_stmt* mark_ = nullptr;   // records the last transaction of this run in the file
  int64_t session_ = 0;            // this store's run, in the file's record of commits
  uint64_t serial_ = 0;            // the last transaction begun
  int lock_fd_ = -1;
  int64_t data_version_ = -1;
  int32_t identity_ = 0;
  std::set<std::string> unreadable_;  // rows that failed their check while loading
  std::string unreadable_copy_;       // the copy of the file made for them
  std::string unreadable_copy_error_;

  Saving saving_ = Saving::Memory;
  std::string problem_;
  std::optional<MovedAside> moved_aside_;
  bool retryable_ = true;
  std::chrono::steady_clock::time_point next_retry_{};
  std::vector<Pending> queue_;        // changes of this run that wait for the file, in order
  std::unique_ptr<LockProbe> probe_;  // a look at the file's lock under way, off the frame

  int depth_ = 0;
  bool doomed_ = false;           // an inner rollback: the outermost commit rolls back
  bool file_refused_ = false;     // the file refused a write of the open transaction
  bool in_change_ = false;        // inside update(): its writes are carried by the change
  size_t queue_mark_ = 0;         // queue size when the outermost transaction began
  std::vector<Pending> journal_;  // this transaction's writes
  std::map<std::string, std::optional<Stored>, std::less<>> undo_;  // values before it
  std::function<void()> commit_listener_;
};

// Where the game keeps its store: $RR_PREFS_DIR/prefs.sqlite when that variable is set, else
// $XDG_DATA_HOME/railyard-rumble/prefs.sqlite, else ~/.local/share/railyard-rumble/prefs.sqlite.
std::string default_prefs_path();

}  // namespace rr
