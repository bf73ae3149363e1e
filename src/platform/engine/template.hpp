// A template ("prefab"): a named recipe that fills a new scene object with children and
// components. Engine::instantiate creates a copy at a position and rotation.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rr {

class GameObject;

class Template {
 public:
  using Build = std::function<void(GameObject& root)>;
  Template() = default;
  Template(std::string name, Build build)
      : def_(std::make_shared<Def>(Def{std::move(name), std::move(build)})) {}

  explicit operator bool() const { return def_ != nullptr; }
  const std::string& name() const {
    static const std::string empty;
    return def_ ? def_->name : empty;
  }
  void build(GameObject& root) const {
    if (def_ && def_->build) def_->build(root);
  }
  friend bool operator==(const Template& a, const Template& b) { return a.def_ == b.def_; }

 private:
  struct Def {
    std::string name;
    Build build;
  };
  std::shared_ptr<const Def> def_;
};

}  // namespace rr
