/*
 * Copies the Tag field onto the object in awake, replacing whatever tag it had.
 */
#include "match/add_tag.hpp"

#include "platform/engine/game_object.hpp"

namespace rr {

void AddTag::describe(TypeBuilder<AddTag>& t) {
  t.field("Tag", &AddTag::Tag);
}

void AddTag::awake() {
  game_object().tag = Tag;
}

}  // namespace rr
