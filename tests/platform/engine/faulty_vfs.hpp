// A SQLite file system that fails one chosen call (or every call from it on) with a chosen
// result code, for tests of what the preference store does when its file lets it down. While it
// lives it is SQLite's default file system; it forwards everything else to the real one.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace rr::testing {

class FaultyVfs {
 public:
  // Which calls may fail. Every call of these kinds counts, in the order SQLite makes them.
  enum Kinds : unsigned {
    // Each kind is one bit, so kinds combine with | into the mask given to arm(); kWrite | kSync
    // is 12. kAll is the sum of the eight bits.
    kOpen = 1,
    kRead = 2,
    kWrite = 4,
    kSync = 8,
    kTruncate = 16,
    kLock = 32,
    kShm = 64,
    kDelete = 128,
    kAll = 255,
  };
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // From now on, the `nth` counted call (1 = the next one) fails with `code`; with `lasting`,
  // every counted call after it fails too (a disk that stays full).
  void arm(int nth, int code, bool lasting = false, unsigned kinds = kAll);
  void disarm();
  // Sleeps of SQLite's busy wait, from now on: on the calling thread and on any thread.
  void count_sleeps();
  int sleeps_here() const;
  int sleeps_anywhere() const;
  int calls() const { return calls_; }        // counted calls since arm()
  int injected() const { return injected_; }  // calls failed since arm()

  // Used by the file system's functions.
  bool fails(unsigned kind, int* rc);

 private:
  int nth_ = 0, code_ = 0, calls_ = 0, injected_ = 0;
  bool lasting_ = false, armed_ = false;
  unsigned kinds_ = kAll;
};

namespace faulty_vfs_detail {

// Null while no instance lives, and then the hooks simply forward.
inline FaultyVfs* current = nullptr;
// Stays set after the destructor, so files opened through the shim can still reach their real
// functions.
inline sqlite3_vfs* real_vfs = nullptr;
// Has static storage because SQLite keeps the pointer it is given at registration and does not
// copy the structure.
inline sqlite3_vfs shim_vfs;

// The base must come first: SQLite holds a pointer to it, and real_of casts that pointer back to
// the whole structure.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};

inline sqlite3_file* real_of(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}

// Sets *rc just when it returns true, so callers may read their rc only in that case.
inline bool fail(unsigned kind, int* rc) {
  return current && current->fails(kind, rc);
}

// Not a counted call, so closing cannot be made to fail. Nothing is freed either, as both file
// structures lie in memory that SQLite owns.
inline int x_close(sqlite3_file* f) {
  return real_of(f)->pMethods->xClose(real_of(f));
}
// An injected failure returns before the real call, so the buffer is left untouched; in the same
// way a failed write, truncate or sync never reaches the file.
inline int x_read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
  int rc;
  if (fail(FaultyVfs::kRead, &rc)) return rc;
  return real_of(f)->pMethods->xRead(real_of(f), b, n, at);
}
inline int x_write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
  int rc;
  if (fail(FaultyVfs::kWrite, &rc)) return rc;
  return real_of(f)->pMethods->xWrite(real_of(f), b, n, at);
}
inline int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
  int rc;
  if (fail(FaultyVfs::kTruncate, &rc)) return rc;
  return real_of(f)->pMethods->xTruncate(real_of(f), size);
}
inline int x_sync(sqlite3_file* f, int flags) {
  int rc;
  if (fail(FaultyVfs::kSync, &rc)) return rc;
  return real_of(f)->pMethods->xSync(real_of(f), flags);
}
inline int x_file_size(sqlite3_file* f, sqlite3_int64* size) {
  return real_of(f)->pMethods->xFileSize(real_of(f), size);
}
inline int x_lock(sqlite3_file* f, int level) {
  int rc;
  if (fail(FaultyVfs::kLock, &rc)) return rc;
  return real_of(f)->pMethods->xLock(real_of(f), level);
}
// Neither counted nor failed, unlike taking a lock.
inline int x_unlock(sqlite3_file* f, int level) {
  return real_of(f)->pMethods->xUnlock(real_of(f), level);
}
inline int x_check_reserved(sqlite3_file* f, int* out) {
  return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out);
}
inline int x_file_control(sqlite3_file* f, int op, void* arg) {
  return real_of(f)->pMethods->xFileControl(real_of(f), op, arg);
}
inline int x_sector_size(sqlite3_file* f) {
  return real_of(f)->pMethods->xSectorSize(real_of(f));
}
inline int x_device(sqlite3_file* f) {
  return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f));
}
inline int x_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  int rc;
  if (fail(FaultyVfs::kShm, &rc)) return rc;
  return real_of(f)->pMethods->xShmMap(real_of(f), page, size, extend, out);
}
// The flag test comes first, so a release is not counted either and does not shift the number of
// the call to fail.
inline int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
  int rc;
  // Releasing a lock never fails: SQLite does not expect it to.
  if ((flags & SQLITE_SHM_LOCK) && fail(FaultyVfs::kShm, &rc)) return rc;
  return real_of(f)->pMethods->xShmLock(real_of(f), offset, n, flags);
}
inline void x_shm_barrier(sqlite3_file* f) {
  real_of(f)->pMethods->xShmBarrier(real_of(f));
}
inline int x_shm_unmap(sqlite3_file* f, int del) {
  return real_of(f)->pMethods->xShmUnmap(real_of(f), del);
}
inline int x_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  *out = nullptr;  // no memory mapping: every read goes through xRead
  (void)f, (void)at, (void)n;
  return SQLITE_OK;
}
inline int x_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return real_of(f)->pMethods->xUnfetch(real_of(f), at, p);
}

// The entries must follow the field order of sqlite3_io_methods. Version 3 tells SQLite that the
// shared memory functions, which write-ahead logging uses, and the fetch pair are present.
inline const sqlite3_io_methods shim_methods = {
    3,           x_close,   x_read,     x_write,          x_truncate,     x_sync,
    x_file_size, x_lock,    x_unlock,   x_check_reserved, x_file_control, x_sector_size,
    x_device,    x_shm_map, x_shm_lock, x_shm_barrier,    x_shm_unmap,    x_fetch,
    x_unfetch,
};

inline int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->base.pMethods = nullptr;
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  int rc;
  if (fail(FaultyVfs::kOpen, &rc)) return rc;
  rc = real_vfs->xOpen(real_vfs, name, shim->real, flags, out_flags);
  if (rc == SQLITE_OK) shim->base.pMethods = &shim_methods;
  return rc;
}
inline int x_delete(sqlite3_vfs*, const char* name, int sync) {
  int rc;
  if (fail(FaultyVfs::kDelete, &rc)) return rc;
  return real_vfs->xDelete(real_vfs, name, sync);
}
inline int x_access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real_vfs->xAccess(real_vfs, name, flags, out);
}
inline int x_full_pathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return real_vfs->xFullPathname(real_vfs, name, n, out);
}
inline int x_randomness(sqlite3_vfs*, int n, char* out) {
  return real_vfs->xRandomness(real_vfs, n, out);
}
inline std::thread::id sleep_watch;
inline std::atomic<int> sleeps_watched{0}, sleeps_all{0};
inline int x_sleep(sqlite3_vfs*, int us) {
  ++sleeps_all;
  if (std::this_thread::get_id() == sleep_watch) ++sleeps_watched;
  return real_vfs->xSleep(real_vfs, us);
}
inline int x_current_time(sqlite3_vfs*, double* t) {
  return real_vfs->xCurrentTime(real_vfs, t);
}
inline int x_last_error(sqlite3_vfs*, int n, char* out) {
  return real_vfs->xGetLastError(real_vfs, n, out);
}
inline int x_current_time_int64(sqlite3_vfs*, sqlite3_int64* t) {
  return real_vfs->xCurrentTimeInt64(real_vfs, t);
}

}  // namespace faulty_vfs_detail

using namespace faulty_vfs_detail;

inline FaultyVfs::FaultyVfs() {
  // Registers the built-in file systems; before that the lookup below could find none.
  sqlite3_initialize();
  real_vfs = sqlite3_vfs_find(nullptr);
  // Clears what an earlier instance left behind; members not assigned below stay null.
  std::memset(&shim_vfs, 0, sizeof shim_vfs);
  // Version 2 is the one that adds xCurrentTimeInt64, so SQLite will look at that member.
  shim_vfs.iVersion = 2;
  // SQLite allocates this many bytes for each file. On a 64-bit build ShimFile is two pointers, 16
  // bytes, so the real structure starts at byte 16.
  shim_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_vfs->szOsFile;
  shim_vfs.mxPathname = real_vfs->mxPathname;
  shim_vfs.zName = "rr-faulty";
  shim_vfs.xOpen = x_open;
  shim_vfs.xDelete = x_delete;
  shim_vfs.xAccess = x_access;
  shim_vfs.xFullPathname = x_full_pathname;
  shim_vfs.xRandomness = x_randomness;
  shim_vfs.xSleep = x_sleep;
  shim_vfs.xCurrentTime = x_current_time;
  shim_vfs.xGetLastError = x_last_error;
  shim_vfs.xCurrentTimeInt64 = x_current_time_int64;
  // The 1 makes the shim the default, so code that names no file system goes through it.
  sqlite3_vfs_register(&shim_vfs, 1);
  current = this;
}

inline FaultyVfs::~FaultyVfs() {
  // Injection ends first, then the shim is withdrawn, and the real file system is registered again
  // to make it the default once more.
  current = nullptr;
  sqlite3_vfs_unregister(&shim_vfs);
  sqlite3_vfs_register(real_vfs, 1);
}

// Restarts both counters, so nth is counted from this call and not from the start of the test.
// With an nth larger than the number of calls nothing fails, but calls() still tells how many
// there were.
inline void FaultyVfs::arm(int nth, int code, bool lasting, unsigned kinds) {
  nth_ = nth;
  code_ = code;
  lasting_ = lasting;
  kinds_ = kinds;
  calls_ = 0;
  injected_ = 0;
  armed_ = true;
}

inline void FaultyVfs::count_sleeps() {
  sleep_watch = std::this_thread::get_id();
  sleeps_watched = 0;
  sleeps_all = 0;
}
inline int FaultyVfs::sleeps_here() const {
  return sleeps_watched;
}
inline int FaultyVfs::sleeps_anywhere() const {
  return sleeps_all;
}

inline void FaultyVfs::disarm() {
  // The counters are kept, so a test can read calls() and injected() afterwards.
  armed_ = false;
}

inline bool FaultyVfs::fails(unsigned kind, int* rc) {
  // Calls of kinds outside the mask do not count, so nth refers to the chosen kinds alone.
  if (!armed_ || !(kind & kinds_)) return false;
  ++calls_;
  // With nth 3, calls 1 and 2 pass and call 3 fails; call 4 passes again unless the fault is
  // lasting.
  if (calls_ < nth_ || (calls_ > nth_ && !lasting_)) return false;
  *rc = code_;
  ++injected_;
  return true;
}

}  // namespace rr::testing
