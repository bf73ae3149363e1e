/*
 * Runs the game's objects and components: it hands out ids, delivers the creation, start, update
 * and removal steps, and fires timed calls, routines and scene changes. An id is a slot index plus
 * a generation, so code holds ids across steps and looks them up again, because a step may destroy
 * what it was called on. New components wait in a creation queue and then in a start queue, which
 * frame() drains at fixed points between its stages. Removals and scene loads asked for during a
 * frame are put off to its end, so the order lists are not shortened while they are being walked.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/engine/assert.hpp"
#include "platform/engine/log.hpp"

namespace rr {

namespace {
// Engines by serial; a reference whose engine is gone resolves to nothing.
std::vector<Engine*>& live_engines() {
  // Position 0 holds null, so a reference with serial 0 matches no engine.
  static std::vector<Engine*> engines{nullptr};
  return engines;
}
}  // namespace

namespace detail {
GameObject* resolve_object(Engine* engine, uint32_t serial, ObjectId id) {
  if (!engine || !id) return nullptr;
  auto& live = live_engines();
  // The pointer is compared with the table before it is followed, so a reference that outlives its
  // engine gives null. A new engine at the same address does not match either, since it has a
  // serial of its own.
  if (serial >= live.size() || live[serial] != engine) return nullptr;
  return engine->object(id);
}
Component* resolve_component(Engine* engine, uint32_t serial, ComponentId id) {
  if (!engine || !id) return nullptr;
  auto& live = live_engines();
  if (serial >= live.size() || live[serial] != engine) return nullptr;
  return engine->component(id);
}
}  // namespace detail

Engine::Engine() : prefs_(std::make_shared<PreferenceStore>()) {
  auto& live = live_engines();
  // Serials are positions in a list that only grows; the destructor blanks its entry and leaves it
  // in place, so no serial is given out twice.
  serial_ = static_cast<uint32_t>(live.size());
  live.push_back(this);
}

Engine::~Engine() {
  // Walks a copy, because a removal step may create objects and lengthen the list. Destroying the
  // roots takes their children along, and services are still there for those steps.
  for (ObjectId id : std::vector<ObjectId>(object_order_)) {
    GameObject* g = object(id);
    if (g && !object(g->parent_)) destroy_now(*g);
  }
  // Services go in the reverse of their recorded order, after the objects. The serial is blanked
  // last, so references still resolve while all this runs.
  for (auto it = service_order_.rbegin(); it != service_order_.rend(); ++it) services_.erase(*it);
  live_engines()[serial_] = nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::object(ObjectId id) const {
  if (!id || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  // A slot is used again after its object dies, so the index alone is not enough: id {5, 3} finds
  // nothing once slot 5 has moved on to generation 4.
  return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* Engine::component(ComponentId id) const {
  if (!id || id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  return s.generation == id.generation ? s.component : nullptr;
}

ObjectRef Engine::create_object(std::string name, ObjectRef parent) {
  uint32_t index;
  if (!free_objects_.empty()) {
    // The slot freed last is used first. Its generation was already raised when it was freed, so
    // the new id differs from the old ones for that slot.
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  RR_ASSERT(!objects_[index].object, "a free object slot still holds an object");
  ObjectId id{index, objects_[index].generation};
  objects_[index].object.reset(new GameObject(this, id, std::move(name)));
  object_order_.push_back(id);
  ++live_objects_;
  if (parent) objects_[index].object->set_parent(parent, false);
  return ref(id);
}

// Gives the component its id and its back pointers but runs none of its steps; those come from
// flush_creation(). The place in component_order_ decides when it updates relative to the others.
void Engine::register_component(GameObject& owner, Component& c) {
  uint32_t index;
  if (!free_components_.empty()) {
    index = free_components_.back();
    free_components_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.emplace_back();
  }
  RR_ASSERT(!components_[index].component, "a free component slot still holds a component");
  RR_ASSERT(!c.id_, "a component is registered twice");
  components_[index].component = &c;
  c.engine_ = this;
  c.object_ = &owner;
  c.serial_ = serial_;
  c.id_ = ComponentId{index, components_[index].generation};
  component_order_.push_back(c.id_);
  pending_creation_.push_back(c.id_);
}

ObjectRef Engine::instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                              ObjectRef parent) {
  ObjectRef r = create_object(t.name() + "(Clone)", parent);
  // The place is set before the template builds, so components are added to an object that already
  // stands where it belongs.
  r->set_position_and_rotation(position, rotation);
  t.build(*r);
  // Awake and enable steps run before the caller gets the reference, unless a flush or a scene
  // build is under way; then the components wait in the queue for that one.
  flush_creation();
  return r;
}

void Engine::flush_creation() {
  if (creating_) return;  // the outermost flush drains everything, in order
  creating_ = true;
  // Goes by index and reads the size each time round, because an awake step may create more
  // components, which join the end of this same queue.
  for (size_t i = 0; i < pending_creation_.size(); ++i) {
    ComponentId id = pending_creation_[i];
    Component* c = component(id);
    if (!c) continue;
    // Set even when the object is inactive: activate_tree() passes over components without this
    // mark and wakes those that have it.
    c->creation_done_ = true;
    if (!c->object_->active_in_hierarchy()) continue;  // awake at first activation
    if (!c->awoken_) {
      // Marked before the call, so an awake step that switches its own object off and on is not
      // entered a second time.
      c->awoken_ = true;
      pending_start_.push_back(id);
      c->awake();
    }
    // The awake step may have destroyed the component, or switched its object and so had the
    // enable step delivered already; both are checked afresh.
    c = component(id);
    if (c && c->enabled_ && !c->enable_sent_ && c->object_->active_in_hierarchy())
      deliver_enable(*c);
  }
  pending_creation_.clear();
  creating_ = false;
}

// enable_sent_ keeps enable and disable steps in strict pairs. It changes before the step runs, so
// a step that toggles the component again sees the new state.
void Engine::deliver_enable(Component& c) {
  if (c.enable_sent_) return;
  c.enable_sent_ = true;
  c.on_enable();
}

void Engine::deliver_disable(Component& c) {
  if (!c.enable_sent_) return;
  c.enable_sent_ = false;
  c.on_disable();
}

// Wakes and enables the components of one object, then goes down into its children. It works from
// copied ids, since any step may destroy components, children or the object itself.
void Engine::activate_tree(GameObject& g) {
  ObjectId gid = g.id_;
  std::vector<ComponentId> ids;
  for (auto& c : g.components_) ids.push_back(c->id_);
  for (ComponentId id : ids) {
    Component* c = component(id);
    // A component not yet through flush_creation() is left to it, which keeps creation order.
    if (!c || !c->creation_done_) continue;
    if (!c->object_->active_in_hierarchy()) return;  // a step deactivated it again
    if (!c->awoken_) {
      c->awoken_ = true;
      pending_start_.push_back(id);
      c->awake();
      c = component(id);
      if (!c) continue;
    }
    if (c->enabled_) deliver_enable(*c);
  }
  GameObject* self = object(gid);
  if (!self) return;
  for (ObjectId child : std::vector<ObjectId>(self->children_)) {
    GameObject* ch = object(child);
    // A child switched off by its own flag stays asleep, and so does everything below it.
    if (ch && ch->active_self_ && ch->active_in_hierarchy()) activate_tree(*ch);
  }
}

// Disables the components and ends their routines for good; activating again does not resume them.
// Timed calls are left alone, since fire() asks only that the component still exists.
void Engine::deactivate_tree(GameObject& g) {
  ObjectId gid = g.id_;
  std::vector<ComponentId> ids;
  for (auto& c : g.components_) ids.push_back(c->id_);
  for (ComponentId id : ids) {
    if (Component* c = component(id)) {
      deliver_disable(*c);
      stop_routines_of(id);
    }
  }
  GameObject* self = object(gid);
  if (!self) return;
  for (ObjectId child : std::vector<ObjectId>(self->children_)) {
    GameObject* ch = object(child);
    // A child that was already off by its own flag is skipped together with its subtree.
    if (ch && ch->active_self_) deactivate_tree(*ch);
  }
}

void Engine::destroy(ObjectRef r, float delay) {
  GameObject* g = r.get();
  if (!g || g->engine_ != this) return;
  if (delay > 0) {
    // The wait runs on scaled time. The reference is captured, not the pointer, so an object that
    // is gone by then is simply ignored.
    after(delay, [this, r] { destroy(r); });
    return;
  }
  if (g->pending_removal_) return;
  // The object lives on until apply_removals(), but searches by tag or name pass over it from now
  // on. The mark also keeps a second destroy from queuing it twice.
  g->pending_removal_ = true;
  removal_queue_.push_back(g->id_);
}

void Engine::destroy_immediate(ObjectRef r) {
  GameObject* g = r.get();
  if (g && g->engine_ == this) destroy_now(*g);
}

void Engine::dont_destroy_on_load(ObjectRef r) {
  // The mark goes on the topmost parent, because replace_scene() looks only at roots when it
  // decides what survives.
  GameObject* g = r.get();
  while (g && object(g->parent_)) g = object(g->parent_);
  if (g) g->persistent_ = true;
}

// Works in three passes over the subtree: disable everything, run the destroy steps, then free the
// slots. While a destroy step runs, the rest of the tree can therefore still be reached, though it
// is already disabled.
void Engine::destroy_now(GameObject& root) {
  // Collect the subtree, parents before children.
  std::vector<ObjectId> tree{root.id_};
  // The list grows while it is walked, which gives breadth-first order: a root with children A and
  // B, where A has child C, yields root, A, B, C.
  for (size_t i = 0; i < tree.size(); ++i)
    if (GameObject* g = object(tree[i]))
      for (ObjectId c : g->children_) tree.push_back(c);
  for (ObjectId id : tree) {
    GameObject* g = object(id);
    if (!g) continue;
    for (auto& c : g->components_) {
      deliver_disable(*c);
      stop_routines_of(c->id_);
    }
  }
  for (ObjectId id : tree) {
    GameObject* g = object(id);
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      // Only a component that had its awake step gets a destroy step; one that was on an inactive
      // object all along goes without either.
      if (c->awoken_) c->on_destroy();
    }
  }
  // Only the root needs taking out of its parent's list; the other parents in the tree are dying
  // too.
  if (GameObject* p = object(root.parent_)) {
    auto& ch = p->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), root.id_), ch.end());
  }
  for (ObjectId id : tree) {
    GameObject* g = object(id);
    if (!g) continue;
    for (auto& c : g->components_) release_component_slot(*c);
    ObjectSlot& s = objects_[id.index];
    RR_ASSERT(s.object.get() == g && g->id_ == id, "an object's id names another object's slot");
    // The object is held outside its slot while the slot is retired, so when the destructors run,
    // its id and those of its components already resolve to nothing.
    std::unique_ptr<GameObject> dying = std::move(s.object);
    ++s.generation;
    // Generation 0 means "none": a slot used four billion times starts again at 1.
    RR_ASSERT(s.generation != 0, "an object slot's generation wrapped round");
    if (s.generation == 0) s.generation = 1;
    free_objects_.push_back(id.index);
    --live_objects_;
    dying.reset();
  }
}

// Retires the id only; the component itself is freed along with its object. Raising the generation
// turns every id handed out for this use of the slot stale.
void Engine::release_component_slot(Component& c) {
  ComponentSlot& cs = components_[c.id_.index];
  RR_ASSERT(cs.component == &c && cs.generation == c.id_.generation,
            "a component's id names another component's slot");
  cs.component = nullptr;
  ++cs.generation;
  RR_ASSERT(cs.generation != 0, "a component slot's generation wrapped round");
  if (cs.generation == 0) cs.generation = 1;
  free_components_.push_back(c.id_.index);
}

void Engine::apply_removals() {
  // A removal step may remove more objects: drain until nothing is left.
  while (!removal_queue_.empty()) {
    // The batch is taken out first, because a destroy step may call destroy() and add to the
    // queue; the outer loop then picks those up.
    auto objs = std::move(removal_queue_);
    removal_queue_.clear();
    for (ObjectId id : objs)
      if (GameObject* g = object(id)) destroy_now(*g);
  }
  // Compact the order lists.
  std::erase_if(object_order_, [this](ObjectId id) { return !object(id); });
  // Until this sweep the lists may hold ids of dead objects and components, which is why the walks
  // over them look each id up and skip null.
  std::erase_if(component_order_, [this](ComponentId id) { return !component(id); });
}

std::vector<ObjectRef> Engine::objects() const {
  std::vector<ObjectRef> out;
  for (ObjectId id : object_order_)
    if (object(id)) out.push_back(ref(id));
  return out;
}

std::vector<Component*> Engine::find_by_type_name(std::string_view type_name,
                                                  bool include_inactive) const {
  std::vector<Component*> out;
  for (ComponentId id : component_order_) {
    Component* c = component(id);
    // Compares the exact type name. The result is plain pointers, good only until the component is
    // destroyed, so don't keep them across steps.
    if (!c || c->type_info().name != type_name) continue;
    if (!include_inactive && !c->object_->active_in_hierarchy()) continue;
    out.push_back(c);
  }
  return out;
}

std::vector<ObjectRef> Engine::find_with_tag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  for (ObjectId id : object_order_) {
    GameObject* g = object(id);
    if (g && g->tag == tag && !g->pending_removal_ && g->active_in_hierarchy())
      out.push_back(ref(id));
  }
  return out;
}

ObjectRef Engine::find_with_tag_first(std::string_view tag) const {
  for (ObjectId id : object_order_) {
    GameObject* g = object(id);
    if (g && g->tag == tag && !g->pending_removal_ && g->active_in_hierarchy()) return ref(id);
  }
  return {};
}

ObjectRef Engine::find_by_name(std::string_view name) const {
  for (ObjectId id : object_order_) {
    GameObject* g = object(id);
    // Unlike the tag searches, this one finds inactive objects too.
    if (g && g->name == name && !g->pending_removal_) return ref(id);
  }
  return {};
}

// ---------------------------------------------------------------- operations

bool Engine::call_operation(Component& c, std::string_view operation, const Value& arg) {
  const TypeInfo& info = c.type_info();
  const Operation* op = info.find_operation(operation);
  if (!op) {
    Log::info(info.name + " has no operation named \"" + std::string(operation) + "\"");
    return false;
  }
  if (op->arg == ArgKind::None) {
    // An operation without a parameter ignores whatever argument came along. True means that the
    // operation was called, not that it achieved anything.
    op->call(c, Value{});
    return true;
  }
  // The argument is converted to the kind that the operation declares; when that cannot be done,
  // the call is dropped and logged.
  auto converted = value_convert(arg, op->arg);
  if (!converted) {
    std::string kind = arg_kind_name(op->arg);
    const char* article =
        std::string_view("aeiou").find(kind[0]) != std::string_view::npos ? "an" : "a";
    Log::info(info.name + "." + std::string(operation) + " needs " + article + " " + kind +
              " argument");
    return false;
  }
  op->call(c, *converted);
  return true;
}

// ---------------------------------------------------------------- frame

void Engine::set_time_scale(float s) {
  // At 0 the scaled clock stands still, so scaled timers and waits hold while the unscaled ones
  // run on.
  clock_.time_scale = s > 0 ? s : 0;
}  // NaN too

int Engine::add_system(Stage stage, std::function<void(Engine&)> step) {
  int id = next_system_id_++;
  systems_.push_back({id, stage, std::move(step)});
  return id;
}

void Engine::remove_system(int id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::run_systems(Stage stage) {
  // The frame runs each stage once, in the order of the enum.
  RR_ASSERT(static_cast<int>(stage) > last_stage_, "an engine stage ran out of the frame's order");
  last_stage_ = static_cast<int>(stage);
  // Works from a list of ids taken at the start: a system added during the stage first runs the
  // next time the stage does, and one removed by an earlier step is no longer found and is
  // skipped.
  std::vector<int> ids;
  for (auto& s : systems_)
    if (s.stage == stage) ids.push_back(s.id);
  for (int id : ids) {
    for (auto& s : systems_) {
      if (s.id != id) continue;
      auto step = s.step;  // a step may add or remove systems
      step(*this);
      break;
    }
  }
}

void Engine::run_starts() {
  // A start step may create objects whose own starts join the queue, so up to eight rounds run at
  // once; what is left after that waits for the next call.
  for (int guard = 0; guard < 8 && !pending_start_.empty(); ++guard) {
    auto batch = std::move(pending_start_);
    pending_start_.clear();
    std::vector<ComponentId> keep;
    bool progressed = false;
    for (ComponentId id : batch) {
      Component* c = component(id);
      if (!c || c->started_) continue;
      if (!c->is_active_and_enabled()) {
        // Not active or not enabled yet: it keeps its claim to a start step and is tried again in
        // later rounds and frames.
        keep.push_back(id);
        continue;
      }
      c->started_ = true;
      progressed = true;
      c->start();
    }
    // Those that waited go back in front of the newcomers, so starts keep the order in which
    // components woke.
    pending_start_.insert(pending_start_.begin(), keep.begin(), keep.end());
    // When a round started nothing, only waiting components are left and another round would
    // change nothing.
    if (!progressed) break;
  }
}

void Engine::frame(float unscaled_dt) {
  if (!(unscaled_dt > 0)) unscaled_dt = 0;  // negative or NaN
  RR_ASSERT(!in_frame_, "a frame started inside another frame or step");
  in_frame_ = true;
  last_stage_ = -1;
  clock_.unscaled_delta = unscaled_dt;
  // With 0.02 seconds passed and a scale of 0.5, delta is 0.01: time moves by 0.01 and
  // unscaled_time by 0.02.
  clock_.delta = unscaled_dt * clock_.time_scale;
  clock_.unscaled_time += unscaled_dt;
  clock_.time += clock_.delta;
  ++clock_.frame_count;
  // A store that could not save tries its file again now and then.
  prefs_->retry_if_due();

  // 1. input
  run_systems(Stage::Input);
  // 2. actions queued by other threads
  run_systems(Stage::MainThreadQueue);
  // 3. start steps that are due
  flush_creation();
  // Comes after the flush, since a component enters the start queue only when it wakes.
  run_starts();
  // 4. fixed physics steps and their contact steps
  run_systems(Stage::Physics);
  // 5. starts for objects created by contacts
  flush_creation();
  run_starts();
  // 6. per-frame steps (a snapshot: components added now update from the next frame)
  size_t n = component_order_.size();
  // Going by index up to a fixed count is sound because updates can lengthen the list but not
  // shorten it; compaction waits for apply_removals().
  for (size_t i = 0; i < n; ++i) {
    Component* c = component(component_order_[i]);
    if (c && c->started_ && c->is_active_and_enabled()) c->update();
  }
  flush_creation();
  // 7. timed calls, then routines
  run_timers();
  // Objects made by timed calls wake here, before the routines run and may look at them.
  flush_creation();
  run_routines();
  flush_creation();
  // 8. late per-frame steps
  n = component_order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = component(component_order_[i]);
    if (c && c->started_ && c->is_active_and_enabled()) c->late_update();
  }
  flush_creation();
  // 9. tweens
  run_systems(Stage::Tween);
  // 10. publishing, then 11. observers: what the frame decided is told before anything reads it
  run_systems(Stage::Publish);
  run_systems(Stage::Observe);
  // 12. removals, last
  apply_removals();
  // Cleared only after the removals, so a load asked for by a destroy step is merely recorded, and
  // the call below takes it up.
  in_frame_ = false;
  // 13. a pending scene replacement
  apply_scene_load();
}

// Under a cover no clock moves and no timer fires; the time goes to the cover instead, with
// negative or NaN values counted as 0. Returns whether a frame ran.
bool Engine::step(float unscaled_dt) {
  if (device_.game_stands_still()) {
    device_.pass_cover_time(unscaled_dt > 0 ? unscaled_dt : 0);
    return false;
  }
  frame(unscaled_dt);
  return true;
}

// Runs `fn` from outside a frame under the rules of a frame: scene loads are held back until it is
// done, then creation, removals and the load follow in that order. Inside a frame it only calls
// `fn`, as the frame does the rest.
void Engine::run_step(const std::function<void()>& fn) {
  if (in_frame_) {
    fn();
    return;
  }
  in_frame_ = true;
  fn();
  flush_creation();
  apply_removals();
  in_frame_ = false;
  // Only an immediate load; a background load still waits for its frames.
  if (pending_scene_ >= 0 && pending_scene_frames_ == 0) apply_scene_load();
}

// ---------------------------------------------------------------- timed calls

namespace {
struct Later {
  template <class P>
  bool operator()(const P& a, const P& b) const {
    // The standard heap keeps its greatest element in front, so "greater" here means later, which
    // brings the earliest call forward. Equal times go by sequence: at due 2.0, number 4 fires
    // before number 7.
    return a->due != b->due ? a->due > b->due : a->seq > b->seq;
  }
};
}  // namespace

TimerId Engine::push_timer(std::unique_ptr<Timer> t) {
  TimerId id{t->seq};
  auto& heap = t->unscaled ? unscaled_timers_ : timers_;
  heap.push_back(std::move(t));
  std::push_heap(heap.begin(), heap.end(), Later{});
  return id;
}

TimerId Engine::invoke(Component& c, std::string operation, float delay, Value arg) {
  // A name the type lacks is our own misspelling; the call still logs and does nothing when due.
  RR_ASSERT(component(c.id_) == &c, "a timed call for a component this engine does not hold");
  RR_ASSERT(c.type_info().find_operation(operation) != nullptr,
            "a timed call names an operation its component's type does not have");
  auto t = std::make_unique<Timer>();
  // A negative or NaN delay counts as 0, so the call comes at the next run of the timers.
  t->due = clock_.time + std::max(0.0f, delay);
  t->seq = next_timer_seq_++;
  t->component = c.id_;
  t->operation = std::move(operation);
  t->arg = std::move(arg);
  return push_timer(std::move(t));
}

// Lists the calls that name an operation and leaves out those that carry a function. The order is
// that of the heaps, not of the due times.
std::vector<std::pair<ComponentId, std::string>> Engine::pending_timed_operations() const {
  std::vector<std::pair<ComponentId, std::string>> out;
  for (const auto* list : {&timers_, &unscaled_timers_})
    for (const auto& t : *list)
      if (!t->cancelled && !t->fn && t->component) out.emplace_back(t->component, t->operation);
  return out;
}

TimerId Engine::after(float delay, std::function<void()> fn, ObjectRef owner, bool unscaled) {
  auto t = std::make_unique<Timer>();
  t->unscaled = unscaled;
  t->due = (unscaled ? clock_.unscaled_time : clock_.time) + std::max(0.0f, delay);
  t->seq = next_timer_seq_++;
  t->owner = owner.id();
  // Kept apart from the id, so fire() can tell a call that never had an owner from one whose owner
  // has died.
  t->has_owner = static_cast<bool>(owner.id());
  t->fn = std::move(fn);
  return push_timer(std::move(t));
}

// Cancelling reaches the heaps and the batch being fired this frame, so a call cancelled by an
// earlier call of the same frame does not run.
template <class Pred>
void Engine::cancel_where(Pred pred) {
  for (auto* list : {&timers_, &unscaled_timers_, &firing_})
    for (auto& t : *list)
      if (t && !t->cancelled && pred(*t)) {
        t->cancelled = true;
        // The count covers only entries still in the heaps, because drop_cancelled() weighs it
        // against their size. A call that is already running has left its place in firing_ empty
        // and cannot be cancelled.
        if (list != &firing_) ++cancelled_;
      }
}

void Engine::cancel(TimerId id) {
  cancel_where([id](const Timer& t) { return t.seq == id.value; });
}

void Engine::cancel_invoke(const Component& c, std::string_view operation) {
  cancel_where(
      [&](const Timer& t) { return t.component == c.id_ && !t.fn && t.operation == operation; });
}

void Engine::cancel_invoke(const Component& c) {
  cancel_where([&](const Timer& t) { return t.component == c.id_ && !t.fn; });
}

bool Engine::is_invoking(const Component& c, std::string_view operation) const {
  for (auto* list : {&timers_, &firing_})
    for (auto& t : *list)
      if (t && !t->cancelled && t->component == c.id_ && !t->fn && t->operation == operation)
        return true;
  return false;
}

size_t Engine::pending_timed_calls() const {
  size_t n = 0;
  for (auto* list : {&timers_, &unscaled_timers_, &firing_})
    for (auto& t : *list)
      if (t && !t->cancelled) ++n;
  return n;
}

void Engine::drop_cancelled() {
  // Cancelled calls wait in the heaps until due; sweep them once they are the larger part.
  size_t total = timers_.size() + unscaled_timers_.size();
  // With 300 cancelled out of 500 the sweep runs, as 600 is not below 500; out of 700 it waits.
  // Fewer than 256 are never worth a sweep.
  if (cancelled_ < 256 || cancelled_ * 2 < total) return;
  for (auto* heap : {&timers_, &unscaled_timers_}) {
    std::erase_if(*heap, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
    // Erasing from the middle breaks the heap order, so it is rebuilt. Time and sequence together
    // leave no ties, so the firing order stays the same.
    std::make_heap(heap->begin(), heap->end(), Later{});
  }
  cancelled_ = 0;
}

void Engine::fire(Timer& t) {
  if (t.cancelled) return;
  if (t.fn) {
    // The owner has to exist but need not be active.
    if (t.has_owner && !object(t.owner)) return;
    t.fn();
    return;
  }
  if (Component* c = component(t.component)) call_operation(*c, t.operation, t.arg);
}

void Engine::run_timers() {
  drop_cancelled();
  // Take everything due first, so calls scheduled while firing wait for the next frame. Scaled
  // calls fire first in their order, then unscaled ones in theirs.
  firing_.clear();
  auto take = [this](std::vector<std::unique_ptr<Timer>>& heap, double now) {
    while (!heap.empty() && heap.front()->due <= now) {
      std::pop_heap(heap.begin(), heap.end(), Later{});
      // The entry leaves the heap, so it leaves the count as well; it still goes into the batch,
      // where fire() skips it.
      if (heap.back()->cancelled && cancelled_ > 0) --cancelled_;
      firing_.push_back(std::move(heap.back()));
      heap.pop_back();
    }
  };
  take(timers_, clock_.time);
  take(unscaled_timers_, clock_.unscaled_time);
  for (size_t i = 0; i < firing_.size(); ++i) {
    // Moved out of the batch, so the call stays alive while it runs and whatever its function
    // holds is released straight afterwards.
    std::unique_ptr<Timer> t = std::move(firing_[i]);
    fire(*t);
  }
  firing_.clear();
}

// ---------------------------------------------------------------- routines

void Engine::start_routine(Component& c, std::string name, Routine routine) {
  // From here on the engine owns the coroutine and has to destroy it itself, which resume(), the
  // stop functions and run_routines() do.
  Routine::Handle h = routine.release();
  if (!h) return;
  RoutineEntry e;
  e.owner = c.id_;
  e.name = std::move(name);
  e.handle = h;
  routines_.push_back(std::move(e));
  // The body runs at once, up to its first wait, before this function returns.
  resume(routines_.size() - 1);
}

bool Engine::start_routine(Component& c, std::string_view name) {
  const TypeInfo& info = c.type_info();
  auto it = info.routines.find(name);
  if (it == info.routines.end()) {
    Log::info(info.name + " has no routine named \"" + std::string(name) + "\"");
    return false;
  }
  start_routine(c, std::string(name), it->second(c));
  return true;
}

void Engine::resume(size_t index) {
  Routine::Handle h = routines_[index].handle;
  // While this is set, the stop functions only mark the entry. Destroying a coroutine from inside
  // its own body would pull its locals from under it, so that is done below once it has handed
  // back control.
  routines_[index].running = true;
  h.resume();
  // The body may have started routines (the vector may have moved): look the entry up again.
  RoutineEntry& r = routines_[index];
  r.running = false;
  if (h.done() || r.stopped) {
    h.destroy();
    r.handle = {};
    r.stopped = true;
    return;
  }
  set_wait(r);
}

void Engine::set_wait(RoutineEntry& r) {
  auto& p = r.handle.promise();
  r.wait = p.wait == WaitKind::None ? WaitKind::Frame : p.wait;
  // run_routines() wants a later frame than this one, so even a wait of 0 seconds lasts until the
  // next frame. For a scaled wait of 2 seconds begun at time 10, `until` is 12.
  r.frame = clock_.frame_count;
  if (r.wait == WaitKind::Scaled) r.until = clock_.time + p.seconds;
  if (r.wait == WaitKind::Unscaled) r.until = clock_.unscaled_time + p.seconds;
}

void Engine::run_routines() {
  // Routines started during this loop have already run to their first wait, so they are left for
  // the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& r = routines_[i];
    if (r.stopped || !r.handle) continue;
    if (!component(r.owner)) {
      r.handle.destroy();
      r.handle = {};
      r.stopped = true;
      continue;
    }
    if (clock_.frame_count <= r.frame) continue;
    bool ready = r.wait == WaitKind::Frame ||
                 (r.wait == WaitKind::Scaled && clock_.time >= r.until) ||
                 (r.wait == WaitKind::Unscaled && clock_.unscaled_time >= r.until);
    if (ready) resume(i);
  }
  // Finished entries are swept out only here, after the loop, so the indexes used by resume() stay
  // valid.
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void Engine::stop_routine(const Component& c, std::string_view name) {
  for (auto& r : routines_) {
    if (r.owner != c.id_ || r.name != name || r.stopped) continue;
    r.stopped = true;
    if (!r.running && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

void Engine::stop_all_routines(const Component& c) {
  stop_routines_of(c.id_);
}

// Ends the routines of one component, for an explicit stop as well as for deactivation and
// removal. Emptied entries stay in the list until run_routines() sweeps them.
void Engine::stop_routines_of(ComponentId id) {
  for (auto& r : routines_) {
    if (r.owner != id || r.stopped) continue;
    r.stopped = true;
    if (!r.running && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

size_t Engine::running_routines(const Component& c, std::string_view name) const {
  size_t n = 0;
  for (auto& r : routines_)
    if (r.owner == c.id_ && !r.stopped && r.handle && r.name == name) ++n;
  return n;
}

// ---------------------------------------------------------------- scenes

bool Engine::load_scene(std::string_view name) {
  int index = scenes_.resolve(name);
  if (index < 0) {
    Log::info("Scene \"" + std::string(name) + "\" is not in the scene list; nothing loaded");
    return false;
  }
  return load_scene(index);
}

bool Engine::load_scene(int index) {
  if (!scenes_.at(index)) {
    Log::info("Scene list position " + std::to_string(index) + " is empty; nothing loaded");
    return false;
  }
  // There is room for one pending load: a later request replaces an earlier one, whether that was
  // immediate or in the background.
  pending_scene_ = index;
  pending_scene_frames_ = 0;
  // A load asked for while a scene is being replaced (from an awake or a removal step) waits for
  // the end of the next frame: replacing now would remove the objects whose step is running.
  if (!in_frame_ && !replacing_) apply_scene_load();
  return true;
}

bool Engine::load_scene_async(std::string_view name) {
  int index = scenes_.resolve(name);
  if (index < 0) {
    Log::info("Scene \"" + std::string(name) + "\" is not in the scene list; nothing loaded");
    return false;
  }
  pending_scene_ = index;
  // Asked for during frame 10, the count drops to 1 at the end of that frame and to 0 at the end
  // of frame 11; the scene is replaced at the end of frame 12.
  pending_scene_frames_ = 2;  // the load "completes" two frames later
  return true;
}

void Engine::reload_scene() {
  if (active_scene_index_ >= 0) load_scene(active_scene_index_);
}

void Engine::apply_scene_load() {
  if (pending_scene_ < 0) return;
  if (pending_scene_frames_ > 0) {
    --pending_scene_frames_;
    return;
  }
  int index = pending_scene_;
  // Cleared before the replacement, so a load asked for by the steps of either scene is kept as a
  // new request.
  pending_scene_ = -1;
  replace_scene(index);
}

void Engine::replace_scene(int index) {
  const SceneList::Entry* entry = scenes_.at(index);
  if (!entry) return;
  replacing_ = true;
  // Removal steps of the old scene.
  for (ObjectId id : std::vector<ObjectId>(object_order_)) {
    GameObject* g = object(id);
    if (g && !object(g->parent_) && !g->persistent_) destroy_now(*g);
  }
  removal_queue_.clear();
  std::erase_if(object_order_, [this](ObjectId id) { return !object(id); });
  std::erase_if(component_order_, [this](ComponentId id) { return !component(id); });
  // Services outlive the scene; they are told once its objects are gone and before the new ones
  // exist.
  for (auto& key : service_order_) services_[key]->on_scene_unloaded();
  active_scene_index_ = index;
  active_scene_name_ = entry->name;
  // Creation steps of the new one; start steps run before its first frame.
  auto build = entry->build;
  bool was_creating = creating_;
  // Holds back the flush inside instantiate(), so no awake step runs until the whole scene is
  // built and its objects can find one another.
  creating_ = true;
  build(*this);
  // The old value is put back because a load may come from an awake step outside a frame. The
  // flush already running then drains the new components, and the call below does nothing.
  creating_ = was_creating;
  flush_creation();
  replacing_ = false;
}

}  // namespace rr
