// Generational ids of scene objects and components, and the safe references built on them.
// A reference to something removed (or to an engine that is gone) resolves to nullptr.
#pragma once

#include <cstdint>

namespace rr {

class Engine;
class GameObject;
class Component;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 means "no object"
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

struct ComponentId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 means "no component"
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const ComponentId&, const ComponentId&) = default;
};

// An object id as one number, for hash maps and sets keyed by object.
inline uint64_t object_key(ObjectId id) {
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

namespace detail {
// Resolve through the engine's slot tables; nullptr when the engine or the entry is gone.
GameObject* resolve_object(Engine* engine, uint32_t serial, ObjectId id);
Component* resolve_component(Engine* engine, uint32_t serial, ComponentId id);
}  // namespace detail

// A safe reference to a scene object.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Engine* engine, uint32_t serial, ObjectId id)
      : engine_(engine), serial_(serial), id_(id) {}

  GameObject* get() const { return detail::resolve_object(engine_, serial_, id_); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  Engine* engine() const { return engine_; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.serial_ == b.serial_ && a.id_ == b.id_;
  }

 private:
  Engine* engine_ = nullptr;
  uint32_t serial_ = 0;
  ObjectId id_{};
};

// A safe reference to a component of type T (or of a type derived from T).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(Engine* engine, uint32_t serial, ComponentId id)
      : engine_(engine), serial_(serial), id_(id) {}
  // Converts from a reference to a derived type.
  template <class U>
  Ref(const Ref<U>& o) : engine_(o.engine_), serial_(o.serial_), id_(o.id_) {}

  T* get() const { return dynamic_cast<T*>(detail::resolve_component(engine_, serial_, id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ComponentId id() const { return id_; }
  void reset() { *this = Ref(); }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.serial_ == b.serial_ && a.id_ == b.id_;
  }

 private:
  template <class U>
  friend class Ref;
  Engine* engine_ = nullptr;
  uint32_t serial_ = 0;
  ComponentId id_{};
};

}  // namespace rr
