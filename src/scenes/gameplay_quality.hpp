// Places the audio-quality check of the gameplay scene, given the match's sound and music
// emitters: the stored volumes are applied to them when the match starts.
#pragma once

#include "platform/engine/handles.hpp"

namespace rr {

class Engine;

void add_gameplay_quality_check(Engine& engine, ObjectRef sound, ObjectRef music);

}  // namespace rr
