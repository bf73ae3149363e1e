// The scripted SDK's commands: what the network answers (per format and tier, or by default),
// which adapters start-up reports, and what the user does with the full-screen ad on screen.
#include <map>

#include "ads/ad_manager/add_ad_manager.hpp"
#include "ads/ad_manager/admob_id.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/scripted_ads_sdk.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/command_registry.hpp"
#include "scenario/core_command_parts.hpp"

namespace rr::scenario {

namespace {

// Shared failure text for all six commands: each looks the SDK up when it runs and stops the
// script with this message if there is none.
constexpr const char* kNoScriptedSdk = "the run has no scripted advertising SDK";

// The unit is held by value because the identifier set it comes from is local to the lookup and
// ends with it.
struct Target {
  LocalAdFormat format;
  std::string unit;
};

// FORMAT.TIER (riad has no tier) to the ad kind and the ad unit of the identifier set in use.
std::optional<Target> target_of(Engine& engine, const std::string& word, std::string* error) {
  // Read on every call, so a fill always targets the units of the set in use at that moment.
  const AdmobId id = admob_id_in_use(engine);
  using F = LocalAdFormat;
  // Points into the local identifier set, so these entries must not outlive the function.
  struct Units {
    F format;
    const std::string* h;
    const std::string* m;
    const std::string* l;
  };
  // Several words can share one half of the result: iad and vad are both interstitials with
  // different units, while the three small banners use the same units under different formats. An
  // answer therefore needs both format and unit to be addressed.
  const std::map<std::string, Units> formats = {
      {"iad",
       {F::Interstitial, &id.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
        &id.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM, &id.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM}},
      {"vad",
       {F::Interstitial, &id.ADMOB_VIDEO_AD_ID_HIGH_ECPM, &id.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
        &id.ADMOB_VIDEO_AD_ID_LOW_ECPM}},
      {"rad",
       {F::Rewarded, &id.ADMOB_REWARDED_AD_ID_High_ECPM, &id.ADMOB_REWARDED_AD_ID_Medium_ECPM,
        &id.ADMOB_REWARDED_AD_ID_Low_ECPM}},
      {"smallBanner",
       {F::StandardBanner, &id.ADMOB_BANNER_AD_ID_HIGH__ECPM, &id.ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
        &id.ADMOB_BANNER_AD_ID_LOW__ECPM}},
      {"smallAdaptiveBanner",
       {F::AdaptiveBanner, &id.ADMOB_BANNER_AD_ID_HIGH__ECPM, &id.ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
        &id.ADMOB_BANNER_AD_ID_LOW__ECPM}},
      {"smallSmartBanner",
       {F::SmartBanner, &id.ADMOB_BANNER_AD_ID_HIGH__ECPM, &id.ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
        &id.ADMOB_BANNER_AD_ID_LOW__ECPM}},
      {"mediumBanner",
       {F::MediumRectangleBanner, &id.ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
        &id.ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM, &id.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM}},
  };
  // Handled before the split, since this word has no dot and would fail the check below.
  if (word == "riad") return Target{F::RewardedInterstitial, id.ADMOB_REWARDED_INTERSTITIAL_AD_ID};
  // Without a dot, substr takes the whole word, so a bare "iad" is found in the table and has to
  // be rejected by the missing dot.
  const size_t dot = word.find('.');
  const std::string name = word.substr(0, dot);
  auto it = formats.find(name);
  // Exactly one character must follow the first dot: "iad.H" has its dot at 3 and a length of 5,
  // which fits, while "iad." and "iad.HM" do not.
  if (it == formats.end() || dot == std::string::npos || dot + 2 != word.size()) {
    *error =
        "sdk fill needs FORMAT.TIER (FORMAT iad, vad, rad, smallBanner, "
        "smallAdaptiveBanner, smallSmartBanner or mediumBanner; TIER H, M or L) or riad, "
        "not \"" +
        word + "\"";
    return std::nullopt;
  }
  // Tiers are case-sensitive; a lower-case h leaves the pointer null and gets its own message,
  // because the format part was valid.
  const char tier = word.back();
  const std::string* unit = tier == 'H'   ? it->second.h
                            : tier == 'M' ? it->second.m
                            : tier == 'L' ? it->second.l
                                          : nullptr;
  if (!unit) {
    *error = "sdk fill needs the tier H, M or L, not \"" + std::string(1, tier) + "\"";
    return std::nullopt;
  }
  // Copies the unit string out before the identifier set goes away.
  return Target{it->second.format, *unit};
}

// Reads the answer starting at word `at`, which lets two commands share it: fill passes 1 and
// default passes 0. It does not check that the word exists, so callers must check the word count
// first.
std::optional<LocalAnswer> answer_of(const std::vector<std::string>& args, size_t at,
                                     const char* usage, std::string* error) {
  const std::string& word = args[at];
  if (word == "ok") {
    // The usage check allows a third word for the sake of fail, so surplus text after ok has to be
    // caught here: "iad.H ok text" has 3 words, more than 1 + 1.
    if (args.size() > at + 1) {
      *error = std::string("a fill takes no failure text: ") + usage;
      return std::nullopt;
    }
    return LocalAnswer{true, {}};
  }
  // The failure text is optional and stays empty when left out.
  if (word == "fail") return LocalAnswer{false, args.size() > at + 1 ? args[at + 1] : ""};
  *error = "expected ok or fail, not \"" + word + "\": " + usage;
  return std::nullopt;
}

std::string cmd_adapter(Context& ctx, const std::vector<std::string>& args) {
  constexpr const char* kUsage = "sdk adapter \"CLASS NAME\" ready|not-ready \"DESCRIPTION\"";
  // Exactly three words are required, so the indexing below stays in range.
  if (auto e = check_arity(args, 3, 3, kUsage); !e.empty()) return e;
  ScriptedAdsSdk* sdk = find_scripted_ads_sdk(ctx.engine);
  if (!sdk) return kNoScriptedSdk;
  // Anything but the two exact words is refused, which is why the choice below can treat every
  // other value as not-ready.
  if (args[1] != "ready" && args[1] != "not-ready")
    return "expected ready or not-ready, not \"" + args[1] + "\": " + kUsage;
  sdk->add_adapter(
      args[0], {args[1] == "ready" ? SdkAdapterState::Ready : SdkAdapterState::NotReady, args[2]});
  return {};
}

// Queues one answer for one ad unit. Both parts are parsed before anything is pushed, so a
// mistyped command leaves the SDK's answers unchanged.
std::string cmd_fill(Context& ctx, const std::vector<std::string>& args) {
  constexpr const char* kUsage = "sdk fill FORMAT.TIER ok|fail [\"FAILURE TEXT\"]";
  if (auto e = check_arity(args, 2, 3, kUsage); !e.empty()) return e;
  ScriptedAdsSdk* sdk = find_scripted_ads_sdk(ctx.engine);
  if (!sdk) return kNoScriptedSdk;
  std::string error;
  // The target is resolved first, so when both words are wrong the script reports the format
  // error.
  auto target = target_of(ctx.engine, args[0], &error);
  if (!target) return error;
  auto answer = answer_of(args, 1, kUsage, &error);
  if (!answer) return error;
  sdk->push_answer(target->format, target->unit, std::move(*answer));
  return {};
}

// Takes no target: the answer is handed over as the SDK's default instead of being pushed for a
// format and unit.
std::string cmd_default(Context& ctx, const std::vector<std::string>& args) {
  constexpr const char* kUsage = "sdk default ok|fail [\"FAILURE TEXT\"]";
  if (auto e = check_arity(args, 1, 2, kUsage); !e.empty()) return e;
  ScriptedAdsSdk* sdk = find_scripted_ads_sdk(ctx.engine);
  if (!sdk) return kNoScriptedSdk;
  std::string error;
  auto answer = answer_of(args, 0, kUsage, &error);
  if (!answer) return error;
  sdk->set_default_answer(std::move(*answer));
  return {};
}

std::string cmd_earn(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 0, "sdk earn"); !e.empty()) return e;
  ScriptedAdsSdk* sdk = find_scripted_ads_sdk(ctx.engine);
  if (!sdk) return kNoScriptedSdk;
  // The SDK decides whether the ad on screen qualifies; a refusal becomes a script failure, so a
  // misplaced earn does not pass silently.
  if (!sdk->earn_reward()) return "sdk earn: no rewarded ad that has not earned is on screen";
  return {};
}

std::string cmd_close(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 0, "sdk close"); !e.empty()) return e;
  ScriptedAdsSdk* sdk = find_scripted_ads_sdk(ctx.engine);
  if (!sdk) return kNoScriptedSdk;
  // Closing with nothing on screen is an error as well, which exposes a script that has lost step
  // with the ads.
  if (!sdk->close_presented()) return "sdk close: no full-screen ad is on screen";
  return {};
}

std::string cmd_fail_show(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 1, "sdk fail-show [\"FAILURE TEXT\"]"); !e.empty()) return e;
  ScriptedAdsSdk* sdk = find_scripted_ads_sdk(ctx.engine);
  if (!sdk) return kNoScriptedSdk;
  // Arms the failure ahead of time, so this command has to come before the show it is meant to
  // affect. Without an argument a stock message is used.
  sdk->fail_next_show(args.empty() ? "The ad could not be shown." : args[0]);
  return {};
}

}  // namespace

void register_ads_commands(CommandRegistry& registry) {
  // Each name is two words, and the handlers receive only the words after them, so args[0] is the
  // first real argument. Adding a name again would replace its earlier handler.
  registry.add("sdk adapter", cmd_adapter);
  registry.add("sdk fill", cmd_fill);
  registry.add("sdk default", cmd_default);
  registry.add("sdk earn", cmd_earn);
  registry.add("sdk close", cmd_close);
  registry.add("sdk fail-show", cmd_fail_show);
}

}  // namespace rr::scenario
