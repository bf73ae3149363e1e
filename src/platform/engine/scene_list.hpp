// The scene list: position, name and builder of every scene, plus second names (aliases) that
// resolve to a listed scene.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class Engine;

class SceneList {
 public:
  using Builder = std::function<void(Engine&)>;
  struct Entry {
    std::string name;
    Builder build;
  };

  // Appends a scene; its position is its order of addition. Re-adding a name replaces its builder.
  int add(std::string name, Builder build);
  void add_alias(std::string alias, std::string target);
  // Position of a scene by name or alias; -1 when nothing resolves.
  int resolve(std::string_view name) const;
  const Entry* at(int index) const;
  int size() const { return static_cast<int>(entries_.size()); }
  void clear();

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::string, std::less<>> aliases_;
};

}  // namespace rr
