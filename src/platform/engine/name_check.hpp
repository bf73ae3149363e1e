// Every name a scene binds by text, checked against the types it names: each button's and
// slider's bindings (the target is alive, its type has the operation, a fixed argument converts
// to the operation's), and each pending timed call's operation on its component's type. A
// misspelt name otherwise only logs a line when it is pressed or due.
#pragma once

#include <string>
#include <vector>

namespace rr {

class Engine;

// One line per name that does not resolve: "Button PlayButton: Menu has no operation
// \"Plya\"". Empty when every name resolves.
std::vector<std::string> unresolved_names(const Engine& engine);

}  // namespace rr
