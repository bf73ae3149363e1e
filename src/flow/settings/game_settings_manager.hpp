// The settings panel: the four control schemes, sound and music on/off, their volume sliders, and
// a cancel that writes back the values stored when the manager was created, each with the type
// it was stored with.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/settings/stored_setting.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class GameSettingsManager : public ComponentOf<GameSettingsManager> {
 public:
  static constexpr const char* kTypeName = "GameSettingsManager";
  static void describe(TypeBuilder<GameSettingsManager>& t);

  std::vector<ObjectRef> controlsGlow;  // in "Controls" order 0 ... 3
  std::vector<ObjectRef> musicglow;     // on, off
  std::vector<ObjectRef> soundsGlow;    // on, off
  Ref<AudioSource> soundEmitter;
  Ref<AudioSource> musicEmitter;
  Ref<Slider> MusicContol;
  Ref<Slider> SoundsControl;
  int32_t gfxValue = 0;
  int32_t controlsValue = 0;
  int32_t soundsValue = 0;
  int32_t musicValue = 0;

  void awake() override;
  void start() override;

  void SetControls(int32_t index);
  void SetSound(int32_t index);
  void SetMusic(int32_t index);
  void SOUNDSSS(ObjectRef slider);
  void MUSICSSS(ObjectRef slider);
  void CancelSettings();

 private:
  void CheckSettings();
  void show_scheme(int32_t index);
  void set_on_off(std::vector<ObjectRef>& glows, const Ref<AudioSource>& emitter, int32_t index,
                  const char* key);
  void restart_music();

  // What cancel writes back: the stored values at creation, types included.
  StoredSetting controlsStored_;
  StoredSetting soundsStored_;
  StoredSetting musicStored_;
};

}  // namespace rr
