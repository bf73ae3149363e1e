// The garage: shows one vehicle at a time on the display point, browses with the arrows, shows
// the price and stats panel, tells whether the shown vehicle is owned, buys it with the
// saved balance and starts a match with it.
//
// The shown vehicle is the process-wide activeObjectIdx, which the gameplay scene's spawner reads.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/ui.hpp"
#include "progress/active_vehicle.hpp"

namespace rr {

class VehicleSelection_687 : public ComponentOf<VehicleSelection_687> {
 public:
  static constexpr const char* kTypeName = "VehicleSelection_687";
  static void describe(TypeBuilder<VehicleSelection_687>& t);

  static constexpr const char* kBalancePrefix = "$ ";
  static constexpr const char* kPricePrefix = "$";
  static constexpr const char* kListLine = "List :";
  static constexpr const char* kVehicleLine = "vehicle";
  static constexpr float kPlayDelay = 10.0f;
  static constexpr float kPunchAmount = 1.5f;
  static constexpr float kPunchDuration = 1.0f;

  Ref<Text> totalEarningTxt;
  Ref<Text> vehiclePrice;
  ObjectRef playButton;
  ObjectRef Lock;
  ObjectRef BuyButton;
  ObjectRef LoadingPanel;
  ObjectRef insuficientCash;  // its first child is the part that is punched
  // On the insufficient-cash panel: how much more the car shown costs than the balance.
  Ref<Text> shortfallText;
  static constexpr const char* kShortfallSuffix = " MORE NEEDED";
  Ref<Button> leftButton;
  Ref<Button> rightButton;
  ObjectRef SPAWNPOINT;
  std::vector<ObjectRef> vehicleList;
  std::vector<int32_t> vehiclesPrice;
  std::vector<ObjectRef> Specifications;
  Ref<AudioSource> SoundSource;
  Ref<AudioSource> MUSIC;
  bool isLocked = false;
  int32_t vehicleindex = 0;
  // The one process-wide value, not a copy of it.
  static inline int32_t& activeObjectIdx = progress::active_object_idx;

  void awake() override;
  void start() override;
  void update() override;

  void NextVehicle();
  void PreviousVehicle();
  void SelectVehicle(int32_t index);
  void ShowDialogs();
  void Play();
  void loading();
  void Bact_To_MainMenu();
  void Wait();

 private:
  void show_active_vehicle(bool with_stats);
  void compute_lock();
  void refuse_purchase();
};

}  // namespace rr
