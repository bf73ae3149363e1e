// A process-wide list of "load the next tier" callbacks that a waterfall invokes when a tier finds
// no ad. Threading contract: add, remove and the queries are safe from any thread; invoke runs on
// the main thread, because entries reach a component.
//
// Lists are never changed in place: a change builds the next list from the current one and swaps
// it in under the hook's lock (changes are rare, a few per ad request). A reader takes a shared
// reference to the list held at that moment and works on it outside the lock, so a list that has
// been swapped out is freed as soon as its last reader is done: at most one list per thread
// inside the hook, however much the readers overlap.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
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

  FallbackHook() : list_(make_list(List{})) {}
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
  // skipped. A call that changes the hook leaves the list being walked alone.
  void invoke() const {
    const std::shared_ptr<const List> snapshot = current();
    for (const Entry& e : *snapshot) {
      if (T* t = e.target.get()) (t->*e.operation)();
    }
  }

  size_t size() const { return current()->size(); }
  bool empty() const { return size() == 0; }
  size_t count(const Entry& entry) const {
    const std::shared_ptr<const List> l = current();
    size_t n = 0;
    for (const Entry& e : *l) n += e == entry ? 1 : 0;
    return n;
  }

  // The lists that exist now (the current one and those readers still hold), and the most that
  // ever existed at once: the figures that show the hook's memory stays bounded.
  size_t lists_alive() const { return counts_->alive.load(); }
  size_t peak_lists_alive() const { return counts_->peak.load(); }

 private:
  // Shared with every list's deleter, so a list may outlive the hook that made it.
  struct Counts {
    std::atomic<size_t> alive{0};
    std::atomic<size_t> peak{0};
  };

  std::shared_ptr<const List> make_list(List entries) const {
    const size_t n = ++counts_->alive;
    size_t peak = counts_->peak.load();
    while (n > peak && !counts_->peak.compare_exchange_weak(peak, n)) {
    }
    return std::shared_ptr<const List>(new List(std::move(entries)),
                                       [counts = counts_](const List* l) {
                                         --counts->alive;
                                         delete l;
                                       });
  }

  std::shared_ptr<const List> current() const {
    std::lock_guard lock(mutex_);
    return list_;
  }

  template <class Change>
  void update(Change change) {
    std::shared_ptr<const List> replaced;
    {
      std::lock_guard lock(mutex_);
      List next = *list_;
      change(next);
      replaced = std::exchange(list_, make_list(std::move(next)));
    }
    // `replaced` is freed here, outside the lock, unless a reader still holds it.
  }

  std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;
};

}  // namespace rr
