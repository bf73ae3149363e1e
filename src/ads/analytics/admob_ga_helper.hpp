// The ad layer's event reporter. GA_Log hands an event's analytics name to the sink LogGAEvent;
// no analytics service is connected, so the sink does nothing unless a file is named, which then
// receives one JSON line per name. Observers (tests, the scenario driver) see every reported event.
// Threading contract: every operation is safe from any thread; observers run on the reporting
// thread under the reporter's lock, so they must be short and must not report themselves.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ads/analytics/admob_ga_events.hpp"
#include "platform/engine/component.hpp"

namespace rr {

class AdmobGA_Helper : public ComponentOf<AdmobGA_Helper> {
 public:
  static constexpr const char* kTypeName = "AdmobGA_Helper";
  static constexpr const char* kOfflineLine = "XJ >> Admob_iad_ShowCall_Offline";

  static void GA_Log(AdmobGAEvents log);
  static void LogGAEvent(std::string_view log);

  // The file that receives {"event": NAME} lines; an empty path stops writing. False when the
  // file cannot be opened (a log line names it).
  static bool set_sink_file(const std::string& path);

  using Observer = std::function<void(AdmobGAEvents)>;
  static int add_observer(Observer observer);
  static void remove_observer(int id);
};

}  // namespace rr
