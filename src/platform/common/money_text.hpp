// Money as the game writes it in its own texts (the front end's and the screens' alike): a dollar
// sign, a space, and the whole dollars with a comma between each group of three digits
// ("$ 1,200"). Texts whose form is given elsewhere ("REWARD : $1600") keep that form.
#pragma once

#include <cstdint>
#include <string>

namespace rr {

std::string money_text(int64_t dollars);

}  // namespace rr
