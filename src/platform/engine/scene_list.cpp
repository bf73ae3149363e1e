/*
 * Keeps scenes in order of addition, so an index stays valid until clear, and looks them up by
 * name or alias.
 */
#include "platform/engine/scene_list.hpp"

namespace rr {

int SceneList::add(std::string name, Builder build) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) {
      entries_[i].build = std::move(build);
      return static_cast<int>(i);
    }
  }
  entries_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(entries_.size()) - 1;
}

void SceneList::add_alias(std::string alias, std::string target) {
  aliases_[std::move(alias)] = std::move(target);
}

// Real names win over aliases. An alias is followed one step only, and its target is looked up
// now, so it may be added after the alias.
int SceneList::resolve(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  auto it = aliases_.find(name);
  if (it == aliases_.end()) return -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == it->second) return static_cast<int>(i);
  return -1;
}

const SceneList::Entry* SceneList::at(int index) const {
  // Accepts the -1 of a failed resolve and answers it with null.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

void SceneList::clear() {
  entries_.clear();
  aliases_.clear();
}

}  // namespace rr
