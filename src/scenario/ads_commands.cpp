#include "scenario/command_registry.hpp"

namespace rr::scenario {

void register_ads_commands(CommandRegistry& registry) { (void)registry; }

}  // namespace rr::scenario
