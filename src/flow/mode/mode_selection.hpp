// The mode screen: each of its three buttons covers the screen, stores the terrain mode under
// "Mode" and opens the garage in the background.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"

namespace rr {

class ModeSelection : public ComponentOf<ModeSelection> {
 public:
  static constexpr const char* kTypeName = "ModeSelection";
  static void describe(TypeBuilder<ModeSelection>& t);

  static constexpr const char* kSandStorm = "SandStorm";
  static constexpr const char* kFrozen = "Frozen";
  static constexpr const char* kMud = "MUD";

  ObjectRef loading;

  void start() override;
  void SANDSTORM();
  void FROZEN();
  void MUD();

 private:
  void choose(const char* mode);
};

}  // namespace rr
