/*
 * Drives the garage screen. The arrows or a direct selection set activeObjectIdx, and
 * show_active_vehicle redraws the car and its price from it, with the stats panel when browsing by
 * arrow. Each update refreshes the balance and the lock controls from the saved preferences, so a
 * purchase needs no redraw of its own. vehicleindex is the arrows' own cursor, while
 * activeObjectIdx is shared with the whole process and outlives this scene.
 */
#include "flow/garage/vehicle_selection_687.hpp"

#include <string>

#include "flow/ui/widgets.hpp"
#include "platform/common/money_text.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/tween/tween_kit.hpp"
#include "progress/preference_keys.hpp"
#include "progress/progress.hpp"
#include "progress/scene_names.hpp"

namespace rr {
namespace {

// The sign is tested before the cast, so a negative index is never compared as a huge unsigned
// number. An empty list refuses any index.
bool in_range(int32_t index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

void set_interactable(const Ref<Button>& button, bool on) {
  if (Button* b = button.get()) b->interactable = on;
}

}  // namespace

void VehicleSelection_687::describe(TypeBuilder<VehicleSelection_687>& t) {
  t.op("NextVehicle", &VehicleSelection_687::NextVehicle)
      .op("PreviousVehicle", &VehicleSelection_687::PreviousVehicle)
      .op("SelectVehicle", &VehicleSelection_687::SelectVehicle)
      .op("ShowDialogs", &VehicleSelection_687::ShowDialogs)
      .op("Play", &VehicleSelection_687::Play)
      .op("loading", &VehicleSelection_687::loading)
      .op("Bact_To_MainMenu", &VehicleSelection_687::Bact_To_MainMenu)
      .op("Wait", &VehicleSelection_687::Wait);
  t.field("totalEarningTxt", &VehicleSelection_687::totalEarningTxt)
      .field("vehiclePrice", &VehicleSelection_687::vehiclePrice)
      .field("playButton", &VehicleSelection_687::playButton)
      .field("Lock", &VehicleSelection_687::Lock)
      .field("BuyButton", &VehicleSelection_687::BuyButton)
      .field("LoadingPanel", &VehicleSelection_687::LoadingPanel)
      .field("insuficientCash", &VehicleSelection_687::insuficientCash)
      .field("shortfallText", &VehicleSelection_687::shortfallText)
      .field("leftButton", &VehicleSelection_687::leftButton)
      .field("rightButton", &VehicleSelection_687::rightButton)
      .field("SPAWNPOINT", &VehicleSelection_687::SPAWNPOINT)
      .field("vehicleList", &VehicleSelection_687::vehicleList)
      .field("vehiclesPrice", &VehicleSelection_687::vehiclesPrice)
      .field("Specifications", &VehicleSelection_687::Specifications)
      .field("isLocked", &VehicleSelection_687::isLocked)
      .field("vehicleindex", &VehicleSelection_687::vehicleindex)
      .property(
          "activeObjectIdx",
          [](VehicleSelection_687&) -> Value { return VehicleSelection_687::activeObjectIdx; },
          [](VehicleSelection_687&, const Value& v) {
            // A value with no integer reading leaves the shared index alone and reports failure.
            // The range is not checked here; show_active_vehicle and ShowDialogs test the index
            // themselves.
            auto i = value_as_int(v);
            if (i) VehicleSelection_687::activeObjectIdx = *i;
            return i.has_value();
          });
}

void VehicleSelection_687::awake() {
  // Marks vehicle 0 as owned whenever the garage wakes, before the first lock check, so there is a
  // car to play with from the start.
  engine().prefs().set_int(keys::vehicle_key(0), 1);
}

void VehicleSelection_687::start() {
  // The result dialogs mute the whole game; the garage brings the sound back.
  engine().audio().set_global_volume(1.0f);
  engine().set_time_scale(1.0f);
  engine().device().set_keep_screen_on(true);
  if (AudioSource* s = SoundSource.get()) s->set_volume(0.1f);
  // Above the 0 ... 1 range: full volume.
  if (AudioSource* m = MUSIC.get()) m->set_volume(6.0f);
  // The first update draws this value and works out the real one afterwards, so a locked car shows
  // its lock from the second update on.
  isLocked = false;
}

void VehicleSelection_687::update() {
  // The lock state of the previous frame decides the controls, then it is recomputed.
  flow::set_shown(Lock, isLocked);
  flow::set_shown(BuyButton, isLocked);
  flow::set_shown(playButton, !isLocked);
  if (Text* t = totalEarningTxt.get())
    t->text = kBalancePrefix + std::to_string(progress::balance(engine().prefs()));
  // A purchase made before one update is still drawn as locked in it; this call then clears
  // isLocked, and the following update shows the play button.
  compute_lock();
}

void VehicleSelection_687::compute_lock() {
  int32_t i = activeObjectIdx;
  isLocked = !progress::owns(engine().prefs(), i);
}

void VehicleSelection_687::NextVehicle() {
  set_interactable(leftButton, true);
  // An empty list gives -1, an index that show_active_vehicle logs and refuses.
  int32_t last = static_cast<int32_t>(vehicleList.size()) - 1;
  vehicleindex += 1;
  activeObjectIdx = vehicleindex;
  // The step comes first and the limit after. With three cars, going from 1 to 2 leaves the right
  // arrow on; the next press gives 3, is set back to 2 and turns the arrow off.
  if (vehicleindex > last) {
    vehicleindex = last;
    activeObjectIdx = last;
    set_interactable(rightButton, false);
  }
  show_active_vehicle(true);
}

void VehicleSelection_687::PreviousVehicle() {
  set_interactable(rightButton, true);
  vehicleindex -= 1;
  activeObjectIdx = vehicleindex;
  // The mirror of NextVehicle: a step back from 0 gives -1, returns to 0 and turns the left arrow
  // off.
  if (vehicleindex < 0) {
    vehicleindex = 0;
    activeObjectIdx = 0;
    set_interactable(leftButton, false);
  }
  show_active_vehicle(true);
}

void VehicleSelection_687::SelectVehicle(int32_t index) {
  Log::info(kListLine + std::to_string(vehicleList.size()));
  // Checked before the shared index is touched, so a bad index keeps the current car on show.
  if (!in_range(index, vehicleList.size())) {
    Log::info("VehicleSelection_687.SelectVehicle: no vehicle at index " + std::to_string(index) +
              " (the garage has " + std::to_string(vehicleList.size()) + "); nothing changed");
    return;
  }
  activeObjectIdx = index;
  // Hidden here because show_active_vehicle(false) skips its own hiding; the stats panels stay as
  // they are.
  for (ObjectRef v : vehicleList) flow::set_shown(v, false);
  Log::info(kVehicleLine);
  show_active_vehicle(false);
}

void VehicleSelection_687::show_active_vehicle(bool with_stats) {
  if (with_stats) {
    for (ObjectRef v : vehicleList) flow::set_shown(v, false);
    for (ObjectRef s : Specifications) flow::set_shown(s, false);
  }
  int32_t i = activeObjectIdx;
  // With stats on, the old car and panels are already hidden by now, so a bad index leaves the
  // display empty.
  if (!in_range(i, vehicleList.size())) {
    Log::info("VehicleSelection_687: no vehicle at index " + std::to_string(i) + " to show");
    return;
  }
  if (GameObject* v = vehicleList[static_cast<size_t>(i)].get()) {
    // Moved before it is activated, so the car does not appear at its old place first.
    if (GameObject* point = SPAWNPOINT.get()) v->set_position(point->position());
    v->set_active(true);
  }
  if (with_stats && in_range(i, Specifications.size()))
    flow::set_shown(Specifications[static_cast<size_t>(i)], true);
  if (Text* t = vehiclePrice.get()) {
    // Prices are a separate list that may be shorter than the cars; without an entry the previous
    // text stays.
    if (in_range(i, vehiclesPrice.size()))
      t->text = kPricePrefix + std::to_string(vehiclesPrice[static_cast<size_t>(i)]);
    else
      Log::info("VehicleSelection_687: no price for vehicle " + std::to_string(i));
  }
}

void VehicleSelection_687::ShowDialogs() {
  int32_t i = activeObjectIdx;
  PreferenceStore& prefs = engine().prefs();
  // Vehicle 0 is never charged; only the ten ownership keys exist.
  bool for_sale = i >= 1 && i < keys::kVehicleKeyCount;
  if (for_sale && !in_range(i, vehiclesPrice.size())) {
    Log::info("VehicleSelection_687.ShowDialogs: vehicle " + std::to_string(i) +
              " has no price (the garage lists " + std::to_string(vehiclesPrice.size()) +
              "); nothing bought");
    // Falls through to the refusal below with an empty shortfall, since there is no price to
    // compare.
    for_sale = false;
  }
  std::string shortfall;
  if (for_sale) {
    const int32_t price = vehiclesPrice[static_cast<size_t>(i)];
    // Balance and ownership reach the store together or not at all.
    if (progress::buy(prefs, i, price)) return;
    // Widened before the subtraction so it cannot overflow 32 bits. A price of 5000 against a
    // balance of 3200 leaves 1800 to name; at zero or less the text stays empty.
    const int64_t missing =
        static_cast<int64_t>(price) - static_cast<int64_t>(progress::balance(prefs));
    if (missing > 0) shortfall = money_text(missing) + kShortfallSuffix;
  }
  // Written even when empty, so the amount from an earlier refusal does not stay on the panel.
  if (Text* t = shortfallText.get()) t->text = shortfall;
  refuse_purchase();
}

void VehicleSelection_687::refuse_purchase() {
  GameObject* panel = insuficientCash.get();
  if (!panel) return;
  // Stays up until Wait hides it; a panel without children is shown but not punched.
  panel->set_active(true);
  ObjectRef punched = panel->child(0);
  if (!punched) return;
  TweenKit::of(engine()).punch_scale(punched, Vec3{kPunchAmount, kPunchAmount, 0}, kPunchDuration);
}

void VehicleSelection_687::Play() {
  // On a locked car Play becomes an attempt to buy. Success does not start the match: the player
  // presses again once the lock has cleared.
  if (isLocked) {
    ShowDialogs();
    return;
  }
  flow::set_shown(LoadingPanel, true);
  if (AudioSource* s = SoundSource.get()) s->set_volume(0.0f);
  // The loading panel covers these 10 s; the chosen car reaches the next scene through
  // activeObjectIdx, so nothing is passed here.
  invoke("loading", kPlayDelay);
}

void VehicleSelection_687::loading() {
  engine().load_scene(scenes::kGamePlay);
}

void VehicleSelection_687::Bact_To_MainMenu() {
  engine().load_scene(scenes::kMainMenu);
}

void VehicleSelection_687::Wait() {
  flow::set_shown(insuficientCash, false);
}

}  // namespace rr
