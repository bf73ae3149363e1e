/*
 * Gathers the four core command groups into one registration call and provides the word-count
 * check that commands share.
 */
#include "scenario/command_registry.hpp"
#include "scenario/core_command_parts.hpp"

namespace rr::scenario {

std::string check_arity(const std::vector<std::string>& args, size_t min, size_t max,
                        const char* usage) {
  // Both bounds are inclusive; equal bounds demand an exact count.
  if (args.size() >= min && args.size() <= max) return {};
  return std::string("usage: ") + usage;
}

void register_core_commands(CommandRegistry& registry) {
  register_setup_commands(registry);
  register_play_commands(registry);
  register_expect_commands(registry);
  register_dump_commands(registry);
}

}  // namespace rr::scenario
