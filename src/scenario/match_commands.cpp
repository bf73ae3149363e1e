#include "scenario/command_registry.hpp"

namespace rr::scenario {

void register_match_commands(CommandRegistry& registry) { (void)registry; }

}  // namespace rr::scenario
