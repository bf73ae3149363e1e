// The advertising layer's part of setting up a run: start_game calls install_ads once, after the
// scene list is installed and before the boot scene loads. The advertising layer owns the
// definition (ads_setup.cpp): it installs the SDK that `options.ads` names.
#pragma once

namespace rr {

class Engine;
struct GameOptions;

void install_ads(Engine& engine, const GameOptions& options);

}  // namespace rr
