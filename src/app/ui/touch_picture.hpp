// The steering wheel and the joystick of the touch schemes, drawn over the HUD's driving
// controls (see TouchPicture).
#pragma once

#include "app/platform/touch_controls.hpp"
#include "app/ui/ui_batch.hpp"

namespace rr::app {

void draw_touch_picture(UiBatch& batch, const TouchPicture& picture);

}  // namespace rr::app
