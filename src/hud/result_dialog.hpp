// What both result dialogs do to the match under them when they come up, and how they are left
// once their advertising break is over.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "match/custom_game_manager.hpp"
#include "platform/engine/handles.hpp"

namespace rr {

class Engine;

// The player's car out of the player's hands, the sound off, the counters back to 0 and the clock
// stopped.
void freeze_under_result(Engine& engine, CustomGameManager& counters);
// The break's cover hidden, the counters back to 0, the loading screen faded in over the load, the
// sound on again, then the same match again (`reload`) or the main menu.
void leave_result(Engine& engine, ObjectRef cover, MediationHandler* ads, ObjectRef loading,
                  bool reload);

}  // namespace rr
