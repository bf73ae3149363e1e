/*
 * Drives the main menu: advertising breaks, panels, quitting and outside links. A break is a chain
 * of delayed calls: the opening method covers the screen and schedules both ShowIAD() and a
 * closing method, which is OffShowIADPlay() when the player goes on to the garage and OffShowIAD()
 * when the menu stays. The closing method runs on its own timer and does not ask whether an
 * advertisement was shown. Ad calls test handler first, so the menu also works without an ad
 * object.
 */
#include "flow/menu/main_menu_script_687.hpp"

#include "ads/mediation/mediation_lookup.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/engine/log.hpp"
#include "progress/scene_names.hpp"

namespace rr {

void MainMenuScript_687::describe(TypeBuilder<MainMenuScript_687>& t) {
  t.op("Play", &MainMenuScript_687::Play)
      .op("ShowingAdImageFunction", &MainMenuScript_687::ShowingAdImageFunction)
      .op("LoadIAD", &MainMenuScript_687::LoadIAD)
      .op("ShowIAD", &MainMenuScript_687::ShowIAD)
      .op("OffShowIAD", &MainMenuScript_687::OffShowIAD)
      .op("OffShowIADPlay", &MainMenuScript_687::OffShowIADPlay)
      .op("EnableMenu", &MainMenuScript_687::EnableMenu)
      .op("shop", &MainMenuScript_687::shop)
      .op("No", &MainMenuScript_687::No)
      .op("YesExit", &MainMenuScript_687::YesExit)
      .op("MoreApps", &MainMenuScript_687::MoreApps)
      .op("RateUs", &MainMenuScript_687::RateUs)
      .op("PrivacyPolicy", &MainMenuScript_687::PrivacyPolicy)
      .field("policy_reader", &MainMenuScript_687::policy_reader);
  t.field("WatchVideo", &MainMenuScript_687::WatchVideo)
      .field("loadingpanel", &MainMenuScript_687::loadingpanel)
      .field("Gamesounds", &MainMenuScript_687::Gamesounds)
      .field("handler", &MainMenuScript_687::handler)
      .field("ShowingADImage", &MainMenuScript_687::ShowingADImage)
      .field("settingsPanel", &MainMenuScript_687::settingsPanel)
      .field("exitPanel", &MainMenuScript_687::exitPanel);
}

void MainMenuScript_687::awake() {
  handler = find_mediation_handler(engine());
}

void MainMenuScript_687::start() {
  if (AudioSource* s = Gamesounds.get()) s->set_volume(1.0f);
}

// ShowIAD() comes at 1.5 s and OffShowIADPlay() at 3.0 s, which leaves 1.5 s between asking for
// the interstitial and loading the garage. Both names must match those registered in describe().
void MainMenuScript_687::Play() {
  flow::set_shown(ShowingADImage, true);
  flow::set_shown(loadingpanel, true);
  if (AudioSource* s = Gamesounds.get()) s->set_volume(0.0f);
  if (handler) handler->HideSmallBannerEvent();
  invoke("ShowIAD", kShowAdDelay);
  invoke("OffShowIADPlay", kBreakLength);
}

// The same timing as Play(), but the menu stays: the sound is not muted, loadingpanel is not
// shown, and OffShowIAD() ends the break.
void MainMenuScript_687::ShowingAdImageFunction() {
  flow::set_shown(ShowingADImage, true);
  if (handler) handler->HideSmallBannerEvent();
  invoke("ShowIAD", kShowAdDelay);
  invoke("OffShowIAD", kBreakLength);
}

void MainMenuScript_687::LoadIAD() {
  if (handler) handler->LoadInterstitial();
}

void MainMenuScript_687::ShowIAD() {
  if (handler) handler->ShowInterstitial();
}

// Undoes the two immediate effects of ShowingAdImageFunction(): the cover goes and the small
// banner returns at the top.
void MainMenuScript_687::OffShowIAD() {
  flow::set_shown(ShowingADImage, false);
  if (handler) handler->ShowSmallBanner(SdkBannerPosition::Top);
}

void MainMenuScript_687::OffShowIADPlay() {
  // Only the advertising cover is removed; loadingpanel, shown by Play(), stays up while the
  // garage loads.
  flow::set_shown(ShowingADImage, false);
  engine().load_scene(scenes::kGarage);
}

void MainMenuScript_687::EnableMenu(ObjectRef menu) {
  GameObject* panel = menu.get();
  if (!panel) {
    Log::info("MainMenuScript_687.EnableMenu: no panel given; nothing toggled");
    return;
  }
  // Flips the panel's own flag, so one operation both opens and closes it.
  panel->set_active(!panel->active_self());
}

void MainMenuScript_687::shop() {
  flow::set_shown(WatchVideo, true);
}

void MainMenuScript_687::No() {
  flow::set_shown(WatchVideo, false);
}

void MainMenuScript_687::YesExit() {
  engine().device().quit();
}

void MainMenuScript_687::MoreApps() {
  engine().device().open_url(DeveloperPageUrl, "the maker's other games");
}

void MainMenuScript_687::RateUs() {
  engine().device().open_url(StorePageUrl, "the game's store page");
}

void MainMenuScript_687::PrivacyPolicy() {
  // The policy shipped with the game comes first; the web page is opened just when no reader is
  // set or it is gone.
  if (policy_reader) {
    policy_reader->Open();
    return;
  }
  engine().device().open_url(PrivacyPolicyUrl, "the privacy policy");
}

}  // namespace rr
