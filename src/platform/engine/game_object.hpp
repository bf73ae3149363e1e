// A scene object: name, tag, layer, activation, transform, parent and children, components.
// Objects are owned by the engine and reached through ObjectRef; never keep a GameObject* across
// frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {

class Engine;

class GameObject {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectId id() const { return id_; }
  ObjectRef ref() const;
  Engine& engine() const { return *engine_; }

  // Activation. Deactivating runs on_disable on the subtree's components and stops their
  // routines; activating runs awake (the first time) and on_enable.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const;
  void set_active(bool on);
  bool pending_removal() const { return pending_removal_; }
  bool survives_scene_load() const { return persistent_; }

  // Transform. Local values are relative to the parent; world values are composed on demand.
  const Vec3& local_position() const { return local_position_; }
  const Quat& local_rotation() const { return local_rotation_; }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_position(const Vec3& p);
  void set_local_rotation(const Quat& q);
  void set_local_scale(const Vec3& s);
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossy_scale() const;
  void set_position(const Vec3& world);
  void set_rotation(const Quat& world);
  void set_position_and_rotation(const Vec3& world_pos, const Quat& world_rot);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(const Vec3& deg) { set_rotation(Quat::euler(deg)); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  // Rotates by Euler degrees about the object's own axes.
  void rotate_local(const Vec3& euler_deg);
  // Bumped on every transform change, so the physics layer can tell a teleport.
  uint32_t transform_version() const { return transform_version_; }
  Vec3 transform_point(const Vec3& local) const;

  // Hierarchy.
  ObjectRef parent() const;
  // keep_world: the object keeps its world position and rotation under the new parent.
  void set_parent(ObjectRef parent, bool keep_world = true);
  size_t child_count() const { return children_.size(); }
  // The child at an index; an empty reference when out of range.
  ObjectRef child(size_t index) const;
  ObjectRef find_child(std::string_view name) const;

  // Components.
  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    attach(std::move(owned));
    return c;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  T* get_component_in_parent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runs the public operation `operation` on every component of this object that has one; no
  // error when none has it.
  void send_message(std::string_view operation, const Value& arg = {});

 private:
  friend class Engine;
  GameObject(Engine* engine, ObjectId id, std::string name);
  void attach(std::unique_ptr<Component> c);
  void touch();

  Engine* engine_;
  ObjectId id_;
  bool active_self_ = true;
  bool pending_removal_ = false;
  bool persistent_ = false;
  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_ = Vec3::one();
  uint32_t transform_version_ = 0;
  ObjectId parent_{};
  std::vector<ObjectId> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::get_component() const {
  return object_->get_component<T>();
}

}  // namespace rr
