// How long the HUD's screens take to fade the loading screen in before they change the scene.
#pragma once

namespace rr {

inline constexpr float kLoadingFadeSeconds = 1.0f;

}  // namespace rr
