/*
 * Checks when AddTag writes its Tag to the object: during instantiation for active copies, and at
 * the first activation for an object still inactive when creation is flushed.
 */
#include "match/add_tag.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace rr {
namespace {

TEST(AddTag, TagsEveryCopyOfATemplateWhenItIsCreated) {
  Engine engine;
  Template t("Pickup", [](GameObject& root) { root.add_component<AddTag>().Tag = "Health"; });
  ObjectRef a = engine.instantiate(t, {}, Quat::identity());
  ObjectRef b = engine.instantiate(t, {1, 0, 0}, Quat::identity());
  EXPECT_EQ(a->tag, "Health");
  EXPECT_EQ(b->tag, "Health");
}

TEST(AddTag, AnInactiveObjectIsTaggedAtItsFirstActivation) {
  Engine engine;
  ObjectRef o = engine.create_object("Later");
  // Deactivated before the component is added, so flush_creation leaves the default tag in place.
  o->set_active(false);
  o->add_component<AddTag>().Tag = "Rival";
  engine.flush_creation();
  EXPECT_EQ(o->tag, "Untagged");
  o->set_active(true);
  EXPECT_EQ(o->tag, "Rival");
}

}  // namespace
}  // namespace rr
