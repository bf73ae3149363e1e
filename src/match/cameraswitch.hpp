// Makes one of three cameras the rendering one, for scene controls. Entries past the third are
// left alone.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class cameraswitch : public ComponentOf<cameraswitch> {
 public:
  static constexpr const char* kTypeName = "cameraswitch";
  static void describe(TypeBuilder<cameraswitch>& t);
  static constexpr size_t kSwitchedCameras = 3;

  std::vector<Ref<Camera>> cams;  // at least three

  void camMainMove();
  void camOneMove();
  void camTwoMove();

 private:
  // Enables cams[i] when on[i], in index order; a list shorter than three changes nothing.
  void select(const bool (&on)[kSwitchedCameras], const char* operation);
};

}  // namespace rr
