// The game-event reporting facade. No analytics service is connected: every operation is empty.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.hpp"

namespace rr {

class AdsManager : public ComponentOf<AdsManager> {
 public:
  static constexpr const char* kTypeName = "AdsManager";

  // The last one that started; empty before.
  static inline Ref<AdsManager> Instance;

  void start() override;

  void LogResourceEvent(bool isAdd, float Ammount, const std::string& ItemType);
  void LogEvent(const std::string& Message);
  void OpenGarageEventLog();
  void OpenShopEventLog();
  void MissionOrLevelStartedEventLog(int32_t LevelNumber, const std::string& GameMode);
  void MissionOrLevelCompletedEventLog(const std::string& GameMode, int32_t LevelNumber,
                                       int32_t LevelScore, bool IsMissionSuccessful);
  void ItemPurchaseEventLog(const std::string& ItemName, int32_t ItemPrice);
  void PauseEventLog();
  void BackToMenuFromPauseEventLog();
  void BackToMenuFromMissionResultEventLog();
  void NextFromMissionResultEventLog();

  static void describe(TypeBuilder<AdsManager>& t);
};

}  // namespace rr
