// The base of every component. The engine calls the steps below; the frame order and the
// lifecycle rules are described in engine.hpp.
//
// A component type derives from ComponentOf<Self> (or ComponentOf<Self, Base> to extend another
// component type), names itself with `static constexpr const char* kTypeName`, and may declare
// `static void describe(TypeBuilder<Self>&)` to register its operations, fields and routines.
#pragma once

#include <string_view>
#include <type_traits>

#include "platform/engine/contact.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/type_info.hpp"
#include "platform/engine/value.hpp"

namespace rr {

class Engine;
class GameObject;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& type_info() const = 0;

  // Lifecycle steps (see engine.hpp for when each runs).
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_trigger_enter(ObjectRef /*other*/) {}
  virtual void on_collision_enter(const Collision& /*collision*/) {}
  virtual void on_destroy() {}

  GameObject& game_object() const { return *object_; }
  Engine& engine() const { return *engine_; }
  ComponentId id() const { return id_; }
  ObjectRef object_ref() const;
  template <class T = Component>
  Ref<T> ref() const {
    return Ref<T>(engine_, serial_, id_);
  }

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, awake, and its object active in the hierarchy.
  bool is_active_and_enabled() const;
  bool started() const { return started_; }

  template <class T>
  T* get_component() const;

  // Timed calls of this component's own public operations, on the scaled clock.
  void invoke(std::string_view operation, float delay);
  void cancel_invoke(std::string_view operation);
  void cancel_invoke();
  bool is_invoking(std::string_view operation) const;

  // Routines of this component, by name.
  void start_routine(std::string_view name, Routine routine);
  bool start_routine(std::string_view registered_name);
  void stop_routine(std::string_view name);
  void stop_all_routines();

 private:
  friend class Engine;
  friend class GameObject;
  Engine* engine_ = nullptr;
  GameObject* object_ = nullptr;
  uint32_t serial_ = 0;
  ComponentId id_{};
  bool enabled_ = true;
  bool awoken_ = false;
  bool creation_done_ = false;  // the creation queue has reached it
  bool started_ = false;
  bool enable_sent_ = false;  // on_enable delivered and not yet matched by on_disable
};

// CRTP base that gives a component type its TypeInfo.
template <class Self, class Base = Component>
class ComponentOf : public Base {
 public:
  const TypeInfo& type_info() const override { return static_type(); }
  static const TypeInfo& static_type() {
    static const TypeInfo info = [] {
      TypeBuilder<Self> b(Self::kTypeName);
      if constexpr (requires { Base::static_type(); }) b.inherit(Base::static_type());
      if constexpr (requires(TypeBuilder<Self> & t) { Self::describe(t); }) Self::describe(b);
      return b.take();
    }();
    return info;
  }
};

}  // namespace rr
