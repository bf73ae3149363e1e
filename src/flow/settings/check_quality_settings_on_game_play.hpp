// Applies the stored sound and music volumes to the match's two sources when the match starts.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"

namespace rr {

class CheckQualitySettingsOnGamePlay : public ComponentOf<CheckQualitySettingsOnGamePlay> {
 public:
  static constexpr const char* kTypeName = "CheckQualitySettingsOnGamePlay";
  static void describe(TypeBuilder<CheckQualitySettingsOnGamePlay>& t);

  ObjectRef soundSource;  // carries the match's sound-effects emitter
  ObjectRef musicSource;  // carries the match's music emitter

  void start() override;
};

}  // namespace rr
