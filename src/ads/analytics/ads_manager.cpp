/*
 * Publishes the component through Instance when it starts and makes part of its interface callable
 * by name. The reporting methods take their arguments and have no effect, so callers may call them
 * at any time and need no result or error handling.
 */
#include "ads/analytics/ads_manager.hpp"

#include "platform/engine/engine.hpp"

namespace rr {

void AdsManager::start() {
  // There is no check for an earlier instance: a second start replaces the reference, and the
  // earlier object is left as it is.
  Instance = ref<AdsManager>();
  engine().dont_destroy_on_load(object_ref());
}

// The parameters are unnamed because the bodies read none of them; the header gives their names
// and order.
void AdsManager::LogResourceEvent(bool, float, const std::string&) {}
void AdsManager::LogEvent(const std::string&) {}
void AdsManager::OpenGarageEventLog() {}
void AdsManager::OpenShopEventLog() {}
void AdsManager::MissionOrLevelStartedEventLog(int32_t, const std::string&) {}
void AdsManager::MissionOrLevelCompletedEventLog(const std::string&, int32_t, int32_t, bool) {}
void AdsManager::ItemPurchaseEventLog(const std::string&, int32_t) {}
void AdsManager::PauseEventLog() {}
void AdsManager::BackToMenuFromPauseEventLog() {}
void AdsManager::BackToMenuFromMissionResultEventLog() {}
void AdsManager::NextFromMissionResultEventLog() {}

// Registers the six methods that take no arguments; the five that need arguments are left out and
// can be reached only from C++. Each name is a separate string, so renaming a method does not
// change the name it is registered under.
void AdsManager::describe(TypeBuilder<AdsManager>& t) {
  t.op("OpenGarageEventLog", &AdsManager::OpenGarageEventLog)
      .op("OpenShopEventLog", &AdsManager::OpenShopEventLog)
      .op("PauseEventLog", &AdsManager::PauseEventLog)
      .op("BackToMenuFromPauseEventLog", &AdsManager::BackToMenuFromPauseEventLog)
      .op("BackToMenuFromMissionResultEventLog", &AdsManager::BackToMenuFromMissionResultEventLog)
      .op("NextFromMissionResultEventLog", &AdsManager::NextFromMissionResultEventLog);
}

}  // namespace rr
