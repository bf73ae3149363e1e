// A process-wide list of "load the next tier" callbacks that a waterfall invokes when a tier finds
// no ad. Threading contract: add and remove are safe from any thread: each replaces the whole list
// with compare-and-swap in a retry loop (read the list, build the new one, swap it in only if the
// hook still holds the list that was read). invoke and the queries read the list held at that
// moment; invoke runs on the main thread, because entries reach a component.
#pragma once

#include <atomic>
#include <memory>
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

  FallbackHook() : list_(std::make_shared<const List>()) {}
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
  // skipped.
  void invoke() const {
    std::shared_ptr<const List> snapshot = list_.load();
    for (const Entry& e : *snapshot) {
      if (T* t = e.target.get()) (t->*e.operation)();
    }
  }

  size_t size() const { return list_.load()->size(); }
  bool empty() const { return size() == 0; }
  size_t count(const Entry& entry) const {
    size_t n = 0;
    for (const Entry& e : *list_.load()) n += e == entry ? 1 : 0;
    return n;
  }

 private:
  template <class Change>
  void update(Change change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(*seen);
      change(*next);
      std::shared_ptr<const List> desired = std::move(next);
      if (list_.compare_exchange_weak(seen, desired)) return;
      // `seen` now holds the list another thread swapped in; rebuild from it.
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace rr
