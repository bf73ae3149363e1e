// Puts the ad manager into the current scene (the boot scene): one object carrying the
// AdmobAdsManager, configured from ads/admob_ids.json and ads/ad_manager.json of the data folder
// that the game set-up chose. The manager keeps its object across every later scene load.
#pragma once

#include "platform/engine/handles.hpp"

namespace rr {

class Engine;
class AdmobAdsManager;

inline constexpr const char* kAdManagerObjectName = "AdmobAdsManager";

// Returns the manager; when one already exists (it survived a scene load) that one is returned
// and nothing is added. A faulty data file logs a line per fault naming the file and the field,
// and the manager starts with that file's defaults (empty identifier sets, no test ads).
Ref<AdmobAdsManager> add_ad_manager(Engine& engine);

struct AdmobId;
// The identifier set the manager uses: the live manager's, or else the one a manager added now
// would use.
AdmobId admob_id_in_use(Engine& engine);

}  // namespace rr
