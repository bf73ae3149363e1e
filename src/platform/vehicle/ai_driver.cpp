#include "platform/vehicle/ai_driver.hpp"

namespace rr {

void AiDriver::describe(TypeBuilder<AiDriver>& t) {
  t.field("aggression", &AiDriver::aggression);
}
void AiDriver::awake() {}
void AiDriver::on_enable() {}
void AiDriver::on_disable() {}
void AiDriver::fixed_step(float) {}

}  // namespace rr
