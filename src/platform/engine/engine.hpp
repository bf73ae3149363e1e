// The engine: scene objects and components in generational slot tables, the clock, the frame,
// timed calls, routines, scenes, services, and the shared store, random generator, device and
// audio model. Headless; a window is only a front end that calls frame().
//
// Lifecycle of a component (deterministic, in creation order):
//   - awake: once, when its object is created and active — deferred until the builder that added
//     it (scene builder, template build, create_object caller) has returned, so configured fields
//     are set; for an inactive object, at its first activation.
//   - on_enable / on_disable: each time the component becomes active-and-enabled or stops being so
//     (object activation, set_enabled, removal).
//   - start: once, before its first per-frame step, after every creation step of its scene.
//   - update, late_update: every frame while active and enabled and started.
//   - on_trigger_enter / on_collision_enter: from the physics layer, after its step.
//   - on_destroy: when removed (after on_disable).
//
// Frame order (frame()):
//   1. input systems
//   2. queued actions from other threads (the ad SDK's main-thread queue)
//   3. start steps that are due
//   4. fixed physics steps and their contact steps
//   5. start steps for objects created by contacts
//   6. per-frame steps
//   7. timed calls, then routines
//   8. late per-frame steps
//   9. tweens
//  10. publishing: what the frame decided becomes readable
//  11. observers of the finished frame
//  12. removals, last, because anything earlier may still expect a removed object
//  13. a pending scene replacement
// Components, timed calls and routines added during a pass run from the next pass.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_list.hpp"
#include "platform/engine/template.hpp"

namespace rr {

// The frame's system stages, in the order they run. Publish: the game's layers make the frame's
// records readable (what the match decided). Observe: whatever reads the finished frame (the
// front end's watchers, its sound and loading bar).
enum class Stage { Input, MainThreadQueue, Physics, Tween, Publish, Observe };

// An engine-wide service (physics world, tween runner, vehicle settings...), made on first use by
// Engine::service<T>() and kept across scene loads.
class Service {
 public:
  virtual ~Service() = default;
  // Called after the objects of the old scene were removed and before the new one is built.
  virtual void on_scene_unloaded() {}
};

struct TimerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- objects ---
  ObjectRef create_object(std::string name, ObjectRef parent = {});
  // A copy of a template at a world position and rotation, built and created (awake, enable).
  ObjectRef instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                        ObjectRef parent = {});
  // Removes at the end of the current frame (delay 0) or after `delay` scaled seconds.
  void destroy(ObjectRef object, float delay = 0);
  // Removes now. Do not call on an object whose component is running a step right now.
  void destroy_immediate(ObjectRef object);
  // Marks the object's root to survive scene loads.
  void dont_destroy_on_load(ObjectRef object);
  // Runs the creation steps that builders have queued (done automatically after scene builds,
  // instantiate and at the start of every frame).
  void flush_creation();

  GameObject* object(ObjectId id) const;
  Component* component(ComponentId id) const;
  ObjectRef ref(ObjectId id) const { return ObjectRef(const_cast<Engine*>(this), serial_, id); }
  template <class T>
  Ref<T> ref(const T& c) const {
    return c.template ref<T>();
  }

  // Every live object / component, in creation order.
  std::vector<ObjectRef> objects() const;
  template <class T>
  T* find_object_of_type(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
  std::vector<Component*> find_by_type_name(std::string_view type_name,
                                            bool include_inactive = false) const;
  std::vector<ObjectRef> find_with_tag(std::string_view tag) const;
  ObjectRef find_with_tag_first(std::string_view tag) const;
  ObjectRef find_by_name(std::string_view name) const;
  size_t object_count() const { return live_objects_; }

  // --- operations by name ---
  // Runs a public operation on a component. An unknown name or an argument that does not convert
  // logs a clear line and does nothing; returns whether it ran.
  bool call_operation(Component& c, std::string_view operation, const Value& arg = {});

  // --- clock and frame ---
  const Clock& time() const { return clock_; }
  float time_scale() const { return clock_.time_scale; }
  void set_time_scale(float s);
  // Runs one frame of `unscaled_dt` real seconds.
  void frame(float unscaled_dt);
  // One frame as the device lives it: the game's frame, unless the device stands still under a
  // cover now (Device::game_stands_still); then only the cover's time passes. Every runner
  // steps through this. Returns whether the game's frame ran.
  bool step(float unscaled_dt);
  // Runs `fn` between frames the way a frame's step runs: a scene load it asks for, and the
  // removals it queues, take effect when it returns rather than while its caller still runs
  // (the scenario driver's calls and button presses go through here). Inside a frame it just
  // runs `fn`.
  void run_step(const std::function<void()>& fn);
  // Adds a system step at a stage of the frame; returns an id for remove_system.
  int add_system(Stage stage, std::function<void(Engine&)> step);
  void remove_system(int id);

  // --- timed calls (scaled clock unless noted) ---
  TimerId invoke(Component& c, std::string operation, float delay, Value arg = {});
  // A callback after `delay`; skipped when `owner` is set and has been removed by then.
  TimerId after(float delay, std::function<void()> fn, ObjectRef owner = {}, bool unscaled = false);
  void cancel(TimerId id);
  void cancel_invoke(const Component& c, std::string_view operation);
  void cancel_invoke(const Component& c);
  bool is_invoking(const Component& c, std::string_view operation) const;
  size_t pending_timed_calls() const;
  // The component and operation of every timed call by name still to run (name checks).
  std::vector<std::pair<ComponentId, std::string>> pending_timed_operations() const;

  // --- routines ---
  void start_routine(Component& c, std::string name, Routine routine);
  // Starts a routine registered under `name` by the component's type; false (and a log line)
  // when there is none.
  bool start_routine(Component& c, std::string_view name);
  void stop_routine(const Component& c, std::string_view name);
  void stop_all_routines(const Component& c);
  size_t running_routines(const Component& c, std::string_view name) const;

  // --- scenes ---
  SceneList& scene_list() { return scenes_; }
  // Replaces the current scene at the end of this frame (at once when called outside a frame).
  // A name that resolves to nothing logs a clear line and changes nothing.
  bool load_scene(std::string_view name);
  bool load_scene(int index);
  // Replaces the current scene on a later frame.
  bool load_scene_async(std::string_view name);
  void reload_scene();
  const std::string& active_scene_name() const { return active_scene_name_; }
  int active_scene_index() const { return active_scene_index_; }
  bool scene_load_pending() const { return pending_scene_ >= 0; }

  // --- services and shared state ---
  template <class S>
  S& service() {
    auto key = std::type_index(typeid(S));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto owned = std::make_unique<S>(*this);
      S& s = *owned;
      services_.emplace(key, std::move(owned));
      service_order_.push_back(key);
      return s;
    }
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S* find_service() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  PreferenceStore& prefs() { return *prefs_; }
  // Replaces the store (the front end opens the file one); the engine keeps it alive.
  void set_prefs(std::shared_ptr<PreferenceStore> prefs) { prefs_ = std::move(prefs); }
  Random& random() { return random_; }
  Device& device() { return device_; }
  Audio& audio() { return audio_; }
  uint32_t serial() const { return serial_; }

 private:
  friend class GameObject;
  friend class Component;
  friend GameObject* detail::resolve_object(Engine*, uint32_t, ObjectId);
  friend Component* detail::resolve_component(Engine*, uint32_t, ComponentId);

  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;  // owned by its GameObject
    uint32_t generation = 1;
  };
  struct Timer {
    double due = 0;
    uint64_t seq = 0;
    bool unscaled = false;
    ComponentId component{};
    ObjectId owner{};
    bool has_owner = false;
    bool cancelled = false;
    std::string operation;
    Value arg;
    std::function<void()> fn;
  };
  struct RoutineEntry {
    ComponentId owner{};
    std::string name;
    Routine::Handle handle{};
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;  // for WaitFrame: the frame it was suspended in
    bool stopped = false;
    bool running = false;
  };
  struct System {
    int id;
    Stage stage;
    std::function<void(Engine&)> step;
  };

  void register_component(GameObject& owner, Component& c);
  void run_systems(Stage stage);
  void run_starts();
  void run_timers();
  void run_routines();
  void resume(size_t index);
  void set_wait(RoutineEntry& r);
  void apply_removals();
  void release_component_slot(Component& c);
  void apply_scene_load();
  void replace_scene(int index);
  void destroy_now(GameObject& g);
  void activate_tree(GameObject& g);
  void deactivate_tree(GameObject& g);
  void deliver_enable(Component& c);
  void deliver_disable(Component& c);
  void stop_routines_of(ComponentId id);
  TimerId push_timer(std::unique_ptr<Timer> t);
  void fire(Timer& t);
  template <class Pred>
  void cancel_where(Pred pred);
  void drop_cancelled();

  uint32_t serial_;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> free_objects_;
  std::vector<ObjectId> object_order_;  // creation order, compacted at removals
  size_t live_objects_ = 0;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> free_components_;
  std::vector<ComponentId> component_order_;
  std::vector<ComponentId> pending_creation_;
  std::vector<ComponentId> pending_start_;
  std::vector<ObjectId> removal_queue_;
  bool creating_ = false;
  bool replacing_ = false;  // a scene replacement is running

  Clock clock_;
  bool in_frame_ = false;
  int last_stage_ = -1;  // the last Stage this frame ran, for the order check
  std::vector<System> systems_;
  int next_system_id_ = 1;

  // Min-heaps by (due, seq) on the scaled and the unscaled clock.
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Timer>> unscaled_timers_;
  std::vector<std::unique_ptr<Timer>> firing_;  // the calls due this frame, while they fire
  size_t cancelled_ = 0;                        // cancelled calls still in the heaps
  uint64_t next_timer_seq_ = 1;

  std::vector<RoutineEntry> routines_;

  SceneList scenes_;
  std::string active_scene_name_;
  int active_scene_index_ = -1;
  int pending_scene_ = -1;
  int pending_scene_frames_ = 0;

  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<std::type_index> service_order_;
  std::shared_ptr<PreferenceStore> prefs_;
  Random random_;
  Device device_;
  Audio audio_;
};

// ---- templates that need the engine ----

template <class T>
T* Engine::find_object_of_type(bool include_inactive) const {
  for (ComponentId id : component_order_) {
    Component* c = component(id);
    if (!c) continue;
    if (!include_inactive && !c->game_object().active_in_hierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::find_objects_of_type(bool include_inactive) const {
  std::vector<T*> out;
  for (ComponentId id : component_order_) {
    Component* c = component(id);
    if (!c) continue;
    if (!include_inactive && !c->game_object().active_in_hierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy()) return nullptr;
  if (auto* t = get_component<T>()) return t;
  for (ObjectId cid : children_) {
    if (GameObject* ch = engine_->object(cid))
      if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::get_component_in_parent() const {
  const GameObject* g = this;
  while (g) {
    if (auto* t = g->get_component<T>()) return t;
    g = engine_->object(g->parent_);
  }
  return nullptr;
}

}  // namespace rr
