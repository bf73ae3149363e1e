// The match's commands:
//   drive THROTTLE STEER [BRAKE]   the player's input from now on (-1..1, -1..1, 0..1)
//   damage TAG-OR-NAME AMOUNT      delivers "ApplyDamagPlayer" AMOUNT to the first active object
//                                  with that tag (or else of that name), as a weapon would
//   wreck rivals N                 wrecks N AI cars one per frame, each by damage equal to its
//                                  health, so they count as destroyed like the player's kills
//   pass checkpoint                the player's car enters the checkpoint
//   count rivals [N]               prints the AI cars left; with N, fails unless there are N
#include <memory>
#include <string>
#include <vector>

#include "match/checkpoint.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/driver_input.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/damage_base.hpp"
#include "progress/object_tags.hpp"
#include "scenario/command_registry.hpp"
#include "scenario/core_command_parts.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

std::string cmd_drive(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 3, "drive THROTTLE STEER [BRAKE]"); !e.empty()) return e;
  auto throttle = parse_float(args[0]);
  auto steer = parse_float(args[1]);
  auto brake = args.size() == 3 ? parse_float(args[2]) : std::optional<float>(0.0f);
  if (!throttle || *throttle < -1 || *throttle > 1) return "drive needs THROTTLE from -1 to 1";
  if (!steer || *steer < -1 || *steer > 1) return "drive needs STEER from -1 to 1";
  if (!brake || *brake < 0 || *brake > 1) return "drive needs BRAKE from 0 to 1";
  VehicleKit& kit = VehicleKit::of(ctx.engine);
  auto* manual = dynamic_cast<ManualInput*>(kit.input_source());
  if (!manual) {
    auto input = std::make_shared<ManualInput>();
    manual = input.get();
    kit.set_input_source(std::move(input));
  }
  manual->state.throttle = *throttle;
  manual->state.steer = *steer;
  manual->state.brake = *brake;
  return {};
}

std::string cmd_damage(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "damage TAG-OR-NAME AMOUNT"); !e.empty()) return e;
  auto amount = parse_float(args[1]);
  if (!amount) return "damage needs an AMOUNT, not \"" + args[1] + "\"";
  ObjectRef target = ctx.engine.find_with_tag_first(args[0]);
  if (!target) target = ctx.engine.find_by_name(args[0]);
  if (!target) return "no object tagged or named \"" + args[0] + "\"";
  ctx.engine.run_step([&] {
    if (GameObject* g = target.get()) g->send_message(kApplyDamageOperation, Value{*amount});
  });
  return {};
}

// AI cars that can still be wrecked: active, not being removed, carrying health.
std::vector<Ref<HealthPlayer>> live_rivals(Engine& engine) {
  std::vector<Ref<HealthPlayer>> out;
  for (ObjectRef car : engine.find_with_tag(kRivalTag))
    if (auto* health = car->get_component<HealthPlayer>())
      out.push_back(health->ref<HealthPlayer>());
  return out;
}

std::string cmd_wreck_rivals(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "wreck rivals N"); !e.empty()) return e;
  auto n = parse_int(args[0]);
  if (!n || *n < 1) return "wreck rivals needs a number of cars from 1, not \"" + args[0] + "\"";
  for (int32_t i = 0; i < *n; ++i) {
    auto rivals = live_rivals(ctx.engine);
    if (rivals.empty())
      return "wreck rivals " + args[0] + ": only " + std::to_string(i) + " AI cars to wreck";
    Ref<HealthPlayer> car = rivals.front();
    ctx.engine.run_step([&] {
      if (HealthPlayer* h = car.get())
        h->ApplyDamagPlayer(static_cast<float>(h->CurrentHealth > 0 ? h->CurrentHealth : 1));
    });
    ctx.frames(1);
  }
  return {};
}

std::string cmd_pass_checkpoint(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 0, "pass checkpoint"); !e.empty()) return e;
  auto* checkpoint = ctx.engine.find_object_of_type<CHECKPOINT>();
  if (!checkpoint) return "there is no active checkpoint";
  ObjectRef player = ctx.engine.find_with_tag_first(kPlayerTag);
  if (!player) return "there is no car tagged \"Player\"";
  Ref<CHECKPOINT> target = checkpoint->ref<CHECKPOINT>();
  ctx.engine.run_step([&] {
    if (CHECKPOINT* live = target.get()) live->on_trigger_enter(player);
  });
  return {};
}

std::string cmd_count_rivals(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 1, "count rivals [N]"); !e.empty()) return e;
  const auto count = static_cast<int32_t>(ctx.engine.find_with_tag(kRivalTag).size());
  ctx.print("rivals: " + std::to_string(count));
  if (args.empty()) return {};
  auto want = parse_int(args[0]);
  if (!want) return "count rivals needs a whole number, not \"" + args[0] + "\"";
  if (*want == count) return {};
  return "expected " + args[0] + " AI cars, there are " + std::to_string(count);
}

}  // namespace

void register_match_commands(CommandRegistry& registry) {
  registry.add("drive", cmd_drive);
  registry.add("damage", cmd_damage);
  registry.add("wreck rivals", cmd_wreck_rivals);
  registry.add("pass checkpoint", cmd_pass_checkpoint);
  registry.add("count rivals", cmd_count_rivals);
}

}  // namespace rr::scenario
