// The core commands, registered by register_core_commands in three groups.
#pragma once

#include <string>
#include <vector>

#include "scenario/command_registry.hpp"

namespace rr::scenario {

void register_setup_commands(CommandRegistry& registry);   // seed, prefs, pref, device
void register_play_commands(CommandRegistry& registry);    // boot, load, call, click, advance
void register_expect_commands(CommandRegistry& registry);  // expect ...
void register_dump_commands(CommandRegistry& registry);    // dump

// "" when `args` has between `min` and `max` words, else a message showing the usage.
std::string check_arity(const std::vector<std::string>& args, size_t min, size_t max,
                        const char* usage);

}  // namespace rr::scenario
