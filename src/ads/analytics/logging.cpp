/*
 * Final step of both Log overloads: the header's template formats its value as text and then calls
 * this one.
 */
#include "ads/analytics/logging.hpp"

#include "platform/engine/log.hpp"

namespace rr {

void Logging::Log(std::string_view message) {
  Log::info(message);
}

}  // namespace rr
