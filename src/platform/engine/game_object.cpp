/*
 * Places objects in a tree linked by ids, and derives world transforms and effective activity by
 * walking that tree. Parents and children are stored as ids and resolved through the engine at
 * each use; an id that resolves to null ends the walk, so such an object acts as a root. World
 * position, rotation and scale are recomputed by recursion towards the root, while the world
 * setters convert back into local values. Changes that flip effective activity are passed to the
 * engine for the whole subtree.
 */
#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace rr {

GameObject::GameObject(Engine* engine, ObjectId id, std::string n)
    : name(std::move(n)), engine_(engine), id_(id) {}

GameObject::~GameObject() = default;

ObjectRef GameObject::ref() const {
  return engine_->ref(id_);
}

bool GameObject::active_in_hierarchy() const {
  const GameObject* g = this;
  while (g) {
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    if (!g->active_self_) return false;
    g = engine_->object(g->parent_);
  }
  return true;
}

void GameObject::set_active(bool on) {
  if (active_self_ == on) return;
  bool was = active_in_hierarchy();
  active_self_ = on;
  bool now = active_in_hierarchy();
  // Under an inactive parent the flag changes but the effective state does not, so the engine is
  // not called; the new flag counts once the parent becomes active.
  if (was == now) return;
  if (now)
    engine_->activate_tree(*this);
  else
    engine_->deactivate_tree(*this);
}

void GameObject::touch() {
  // Counts for this object alone; the counters of its children stay as they are.
  ++transform_version_;
}

void GameObject::set_local_position(const Vec3& p) {
  local_position_ = p;
  touch();
}
void GameObject::set_local_rotation(const Quat& q) {
  // Normalized on entry because repeated products, as in rotate_local(), drift away from unit
  // length.
  local_rotation_ = q.normalized();
  touch();
}
void GameObject::set_local_scale(const Vec3& s) {
  local_scale_ = s;
  touch();
}

Vec3 GameObject::position() const {
  GameObject* p = engine_->object(parent_);
  if (!p) return local_position_;
  return p->transform_point(local_position_);
}

Vec3 GameObject::transform_point(const Vec3& local) const {
  // Scale, then rotate, then translate; set_position() undoes these steps in reverse.
  return position() + rotation() * scale(lossy_scale(), local);
}

Quat GameObject::rotation() const {
  GameObject* p = engine_->object(parent_);
  if (!p) return local_rotation_;
  return (p->rotation() * local_rotation_).normalized();
}

Vec3 GameObject::lossy_scale() const {
  GameObject* p = engine_->object(parent_);
  if (!p) return local_scale_;
  // Multiplies axis by axis and ignores rotation: a parent at (2, 1, 1) and a local (3, 1, 1) give
  // (6, 1, 1).
  return scale(p->lossy_scale(), local_scale_);
}

void GameObject::set_position(const Vec3& world) {
  GameObject* p = engine_->object(parent_);
  if (!p) {
    set_local_position(world);
    return;
  }
  // Inverse of the parent's transform_point(). With an unrotated parent at x = 10 and scale 2,
  // world x = 14 gives rel.x = 4 and local x = 2. An axis with zero scale cannot be inverted and
  // gets local 0, which avoids a division by zero.
  Vec3 rel = p->rotation().inverse() * (world - p->position());
  Vec3 s = p->lossy_scale();
  set_local_position(
      {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0});
}

void GameObject::set_rotation(const Quat& world) {
  GameObject* p = engine_->object(parent_);
  if (!p) {
    set_local_rotation(world);
    return;
  }
  set_local_rotation(p->rotation().inverse() * world);
}

void GameObject::set_position_and_rotation(const Vec3& world_pos, const Quat& world_rot) {
  set_position(world_pos);
  set_rotation(world_rot);
}

void GameObject::rotate_local(const Vec3& euler_deg) {
  // The new turn is the right-hand factor, so it acts about the object's own axes rather than the
  // parent's.
  set_local_rotation(local_rotation_ * Quat::euler(euler_deg));
}

ObjectRef GameObject::parent() const {
  return engine_->object(parent_) ? engine_->ref(parent_) : ObjectRef{};
}

void GameObject::set_parent(ObjectRef new_parent, bool keep_world) {
  // An empty or expired reference gives null, which makes this object a root.
  GameObject* np = new_parent.get();
  if (np == this) return;
  // Refuse cycles: the new parent may not sit below this object.
  for (GameObject* g = np; g; g = engine_->object(g->parent_))
    if (g == this) return;
  // World pose and activity must be read before parent_ changes, since all three are computed
  // through it.
  Vec3 wp = position();
  Quat wr = rotation();
  bool was_active = active_in_hierarchy();
  if (GameObject* old = engine_->object(parent_)) {
    auto& ch = old->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), id_), ch.end());
  }
  parent_ = np ? np->id_ : ObjectId{};
  if (np) np->children_.push_back(id_);
  if (keep_world) {
    // Recomputes local values against the new parent. Local scale is left alone, so the world
    // scale may change.
    set_position(wp);
    set_rotation(wr);
  }
  touch();
  bool now_active = active_in_hierarchy();
  if (was_active != now_active) {
    if (now_active)
      engine_->activate_tree(*this);
    else
      engine_->deactivate_tree(*this);
  }
}

ObjectRef GameObject::child(size_t index) const {
  if (index >= children_.size()) return {};
  return engine_->ref(children_[index]);
}

ObjectRef GameObject::find_child(std::string_view n) const {
  for (ObjectId c : children_)
    if (GameObject* g = engine_->object(c); g && g->name == n) return g->ref();
  return {};
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // Taken before the move, which leaves `c` null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->register_component(*this, ref);
}

void GameObject::send_message(std::string_view operation, const Value& arg) {
  // Ids are gathered first because an operation may add components and invalidate iterators over
  // components_. Each id is resolved again before its call, so one that no longer resolves is
  // skipped.
  std::vector<ComponentId> ids;
  for (auto& c : components_)
    if (c->type_info().find_operation(operation)) ids.push_back(c->id());
  for (ComponentId id : ids)
    if (Component* c = engine_->component(id)) engine_->call_operation(*c, operation, arg);
}

}  // namespace rr
