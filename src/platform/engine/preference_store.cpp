#include "platform/engine/preference_store.hpp"

#include <cmath>

namespace rr {

// In-memory behaviour; the SQLite file backing is added by open().

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::string& path, std::string* error,
                                                       std::string* note) {
  (void)error;
  (void)note;
  auto s = std::make_unique<PreferenceStore>();
  s->path_ = path;
  return s;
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

void PreferenceStore::set_int(std::string_view key, int32_t value) { write(key, value); }
void PreferenceStore::set_float(std::string_view key, float value) { write(key, value); }
void PreferenceStore::set_string(std::string_view key, std::string_view value) {
  write(key, std::string(value));
}

void PreferenceStore::write(std::string_view key, Stored value) {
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

void PreferenceStore::begin() { ++depth_; }

bool PreferenceStore::end(bool commit) {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return true;
  if (!commit) {
    for (auto& [k, v] : undo_) {
      if (v)
        values_[k] = *v;
      else
        values_.erase(k);
    }
  }
  undo_.clear();
  return true;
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

}  // namespace rr
