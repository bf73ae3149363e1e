#include "flow/menu/menu_music.hpp"

#include "platform/engine/engine.hpp"

namespace rr {

void MenuMusic::awake() {
  for (MenuMusic* other : engine().find_objects_of_type<MenuMusic>(true)) {
    if (other == this || other->game_object().pending_removal()) continue;
    // Silence the copy at once; it is removed at the end of the frame.
    game_object().set_active(false);
    engine().destroy(object_ref());
    return;
  }
  engine().dont_destroy_on_load(object_ref());
}

}  // namespace rr
