// One waterfall step: its log line and its analytics event, always together.
#pragma once

#include "ads/analytics/admob_ga_events.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"

namespace rr {

inline void log_and_report(const char* line, AdmobGAEvents event) {
  Logging::Log(line);
  AdmobGA_Helper::GA_Log(event);
}

}  // namespace rr
