// A process-wide list of "load the next tier" callbacks that a waterfall invokes when a tier finds
// no ad. Threading contract: add and remove are safe from any thread: each replaces the whole list
// with compare-and-swap in a retry loop (read the list, build the new one, swap it in only if the
// hook still holds the list that was read). invoke and the queries read the list held at that
// moment; invoke runs on the main thread, because entries reach a component.
//
// Lists are never changed in place. A list that has been swapped out is freed once no thread is
// between reading the hook and finishing with what it read (a reader count guards that window).
// The hook owns its lists through a plain atomic pointer rather than an atomic shared_ptr, whose
// inner lock the thread sanitizer cannot see; only this class allocates and frees them.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/handles.hpp"

namespace rr {

template <class T>
class FallbackHook {
 public:
  struct Entry {
    Ref<T> target;
    void (T::*operation)() = nullptr;
    friend bool operator==(const Entry& a, const Entry& b) {
      return a.target == b.target && a.operation == b.operation;
    }
  };
  using List = std::vector<Entry>;

  FallbackHook() : list_(new List()) {}
  ~FallbackHook() {
    delete list_.load();
    for (const List* l : retired_) delete l;
  }
  FallbackHook(const FallbackHook&) = delete;
  FallbackHook& operator=(const FallbackHook&) = delete;

  // Appends one entry.
  void add(const Entry& entry) {
    update([&](List& l) { l.push_back(entry); });
  }
  // Removes the most recently appended entry equal to `entry`; nothing when there is none.
  void remove(const Entry& entry) {
    update([&](List& l) {
      for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (*it == entry) {
          l.erase(std::next(it).base());
          return;
        }
      }
    });
  }
  void clear() {
    update([](List& l) { l.clear(); });
  }

  // Calls every entry of the list held now, in the order added; an entry whose target is gone is
  // skipped. The entries are copied first, so a call that changes the hook is safe.
  void invoke() const {
    const List snapshot = read([](const List& l) { return l; });
    for (const Entry& e : snapshot) {
      if (T* t = e.target.get()) (t->*e.operation)();
    }
  }

  size_t size() const {
    return read([](const List& l) { return l.size(); });
  }
  bool empty() const { return size() == 0; }
  size_t count(const Entry& entry) const {
    return read([&](const List& l) {
      size_t n = 0;
      for (const Entry& e : l) n += e == entry ? 1 : 0;
      return n;
    });
  }

 private:
  struct ReadGuard {
    explicit ReadGuard(std::atomic<int>& n) : readers(n) { readers.fetch_add(1); }
    ~ReadGuard() { readers.fetch_sub(1); }
    std::atomic<int>& readers;
  };

  template <class Fn>
  auto read(Fn fn) const {
    ReadGuard guard(readers_);
    return fn(*list_.load());
  }

  template <class Change>
  void update(Change change) {
    const List* replaced = nullptr;
    {
      ReadGuard guard(readers_);
      const List* seen = list_.load();
      for (;;) {
        auto next = std::make_unique<List>(*seen);
        change(*next);
        // On failure `seen` becomes the list another thread swapped in; rebuild from it.
        if (list_.compare_exchange_weak(seen, next.get())) {
          next.release();
          replaced = seen;
          break;
        }
      }
    }
    retire(replaced);
  }

  // `old` is no longer reachable from the hook; free it, and every list retired before it, as
  // soon as no reader can still hold one.
  void retire(const List* old) {
    std::lock_guard lock(retired_mutex_);
    retired_.push_back(old);
    if (readers_.load() != 0) return;
    for (const List* l : retired_) delete l;
    retired_.clear();
  }

  std::atomic<const List*> list_;
  mutable std::atomic<int> readers_{0};
  std::mutex retired_mutex_;
  std::vector<const List*> retired_;
};

}  // namespace rr
