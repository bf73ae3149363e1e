/*
 * Three parameterless operations each pass a fixed on/off pattern to select(), which applies it to
 * the first three cameras. The operation's name travels along only for the log line.
 */
#include "match/cameraswitch.hpp"

#include <string>

#include "platform/engine/log.hpp"

namespace rr {

void cameraswitch::describe(TypeBuilder<cameraswitch>& t) {
  t.field("cams", &cameraswitch::cams);
  t.op("camMainMove", &cameraswitch::camMainMove)
      .op("camOneMove", &cameraswitch::camOneMove)
      .op("camTwoMove", &cameraswitch::camTwoMove);
}

void cameraswitch::select(const bool (&on)[kSwitchedCameras], const char* operation) {
  if (cams.size() < kSwitchedCameras) {
    Log::info(std::string("cameraswitch.") + operation + ": cams holds " +
              std::to_string(cams.size()) + " cameras, needs 3; nothing switched");
    return;
  }
  // An empty reference is skipped while the rest still switch, so if the chosen camera is gone the
  // other two are disabled all the same.
  for (size_t i = 0; i < kSwitchedCameras; ++i)
    if (Camera* cam = cams[i].get()) cam->set_enabled(on[i]);
}

void cameraswitch::camMainMove() {
  select({true, false, false}, "camMainMove");
}
void cameraswitch::camOneMove() {
  select({false, true, false}, "camOneMove");
}
void cameraswitch::camTwoMove() {
  select({false, false, true}, "camTwoMove");
}

}  // namespace rr
