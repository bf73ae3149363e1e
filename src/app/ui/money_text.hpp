// Money as the front end writes it: a dollar sign, a space, and the whole dollars with a comma
// between each group of three digits ("$ 1,200"). The game's own money texts keep the forms the
// screens give them.
#pragma once

#include <cstdint>
#include <string>

namespace rr::app {

std::string money_text(int64_t dollars);

}  // namespace rr::app
