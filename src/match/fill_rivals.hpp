// The busy match that the frame figures are measured on: more AI cars than the level's mission
// sends, spawned from the level's own car templates and spawn points. The mission keeps its own
// count (destroying the added cars does not end the match sooner than it would).
#pragma once

namespace rr {

class Engine;

// Brings the running match's AI cars up to `count`; returns how many there are (0 without a
// match, or a match without car templates or spawn points).
int fill_rivals(Engine& engine, int count);

}  // namespace rr
