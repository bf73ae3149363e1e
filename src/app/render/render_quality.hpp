// What each quality level asks of the renderer. Low draws the 3D scene at half the window's size
// with soft blob shadows under the moving things; Medium at full size with the blob shadows (on a
// software rasteriser a scene at three quarters and its stretch cost as much as full size: the
// sun's shadows are what a step down can save); High at full size with the sun's shadows; Auto
// like High, moving the size between half and full to hold the frame budget. The HUD and texts
// are always drawn at the window's full size.
#pragma once

#include "app/platform/desktop_settings.hpp"

namespace rr::app {

// The share of the window the scene is drawn at; Auto starts at full size.
float quality_scale(Quality q);
// Whether everything throws the sun's shadow (otherwise blob shadows under moving things).
bool quality_cast_shadows(Quality q);

}  // namespace rr::app
