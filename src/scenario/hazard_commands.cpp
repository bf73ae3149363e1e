#include "scenario/command_registry.hpp"

namespace rr::scenario {

void register_hazard_commands(CommandRegistry& registry) { (void)registry; }

}  // namespace rr::scenario
