// Sets its object's tag when the object is created, so templates can carry a game tag.
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace rr {

class AddTag : public ComponentOf<AddTag> {
 public:
  static constexpr const char* kTypeName = "AddTag";
  static void describe(TypeBuilder<AddTag>& t);

  std::string Tag;

  void awake() override;
};

}  // namespace rr
