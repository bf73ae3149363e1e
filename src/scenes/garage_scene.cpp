// The garage ("vehicleSelection_687"): the cars of data/flow/garage.json on a display point, their
// prices and stats panels, buying, the insufficient-cash panel, and the level list as a
// panel that the play control opens for an owned car.
#include <algorithm>
#include <string>
#include <vector>

#include "flow/garage/garage_config.hpp"
#include "flow/garage/vehicle_selection_687.hpp"
#include "flow/levels/bubble_effect.hpp"
#include "flow/levels/level_selection_687.hpp"
#include "flow/levels/level_selection_handler.hpp"
#include "flow/menu/menu_music.hpp"
#include "flow/ui/widgets.hpp"
#include "match/match_config.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace {

using namespace flow;

// The level row hangs from the right edge: a page slid out of view lies 1070 to the right of its
// slots, so the first slot no further than 995 from that edge keeps the page wholly off the screen
// however wide the window, and the row with its page arrows then fills the space the earnings
// leave on a 16:9 window, centred in it.
constexpr int kLevelsPerPage = 5;
constexpr float kLevelButton = 150;
constexpr float kRowStart = -990;
constexpr float kRowStep = 168;
constexpr float kPageArrowW = 100;
constexpr float kPageArrowGap = 24;
constexpr float kRowEnd = kRowStart + (kLevelsPerPage - 1) * kRowStep;
constexpr float kPreviousArrowX = kRowStart - kLevelButton / 2 - kPageArrowGap - kPageArrowW / 2;
constexpr float kNextArrowX = kRowEnd + kLevelButton / 2 + kPageArrowGap + kPageArrowW / 2;
// The earnings keep to the left edge, as far in as the row is from the right one.
constexpr float kEarningsX = 410;

// The menu music plays on into the garage; without it the garage plays its own.
Ref<AudioSource> garage_music(Engine& engine) {
  // A MenuMusic without an AudioSource counts as none, and control falls through to the new
  // object. The returned source can therefore belong to an object that this scene did not create.
  if (MenuMusic* menu = engine.find_object_of_type<MenuMusic>(true))
    if (auto* source = menu->get_component<AudioSource>()) return source->ref<AudioSource>();
  ObjectRef music = engine.create_object("GarageMusic");
  auto& source = music->add_component<AudioSource>();
  source.clip = "menu_music";
  source.loop = true;
  source.play_on_awake = true;
  return source.ref<AudioSource>();
}

// The car's stats as the match drives it (its top speed, weight and health), when the match
// knows the car; else the garage file's own figures.
struct StatRow {
  std::string label;
  float fill = 0;
};

std::vector<StatRow> stat_rows(const GarageCar& car, const std::vector<CarSpec>& match_cars) {
  for (const CarSpec& spec : match_cars) {
    if (spec.name != car.name) continue;
    const int kmh = static_cast<int>(spec.settings.top_speed * 3.6f + 0.5f);
    const int tonnes_tenths = static_cast<int>(spec.settings.mass / 100 + 0.5f);
    return {{"SPEED " + std::to_string(kmh), spec.settings.top_speed / 40.0f},
            {"ARMOUR " + std::to_string(tonnes_tenths / 10) + "." +
                 std::to_string(tonnes_tenths % 10) + "t",
             spec.settings.mass / 2000.0f},
            {"HEALTH " + std::to_string(spec.StartingHealth),
             static_cast<float>(spec.StartingHealth) / 200.0f}};
  }
  return {{"SPEED", static_cast<float>(car.speed) / 100.0f},
          {"ARMOUR", static_cast<float>(car.armour) / 100.0f},
          {"HEALTH", static_cast<float>(car.health) / 100.0f}};
}

ObjectRef stats_panel(Engine& engine, ObjectRef canvas, const GarageCar& car, size_t i,
                      const std::vector<CarSpec>& match_cars) {
  ObjectRef panel = make_image(engine, canvas, "Specification" + std::to_string(i),
                               at({0.0f, 0.5f}, {440, 60, 0}, {420, 420}), "panel");
  make_text(engine, panel, "Name", at({0.5f, 1.0f}, {0, -60, 0}, {400, 80}), car.name, 48);
  float y = 40;
  const char* names[] = {"SPEED", "ARMOUR", "HEALTH"};
  std::vector<StatRow> rows = stat_rows(car, match_cars);
  for (size_t r = 0; r < rows.size(); ++r) {
    make_text(engine, panel, std::string(names[r]) + "Label",
              at({0.5f, 0.5f}, {-95, y, 0}, {200, 50}), rows[r].label, 28);
    ObjectRef bar =
        make_image(engine, panel, std::string(names[r]) + "Bar",
                   at({0.5f, 0.5f}, {105, y, 0}, {170, 30}), "bar", Color{0.3f, 0.85f, 0.4f, 1});
    bar->get_component<Image>()->fill_amount = std::clamp(rows[r].fill, 0.0f, 1.0f);
    y -= 90;
  }
  panel->set_active(false);
  return panel;
}

ObjectRef build_insufficient_cash_panel(Engine& engine, ObjectRef canvas, Ref<Component> garage,
                                        Ref<Text>& shortfall) {
  // A dim cover over the whole garage: while the panel is up nothing under it takes a click or
  // the focus, so the back key answers the panel instead of leaving the garage.
  ObjectRef panel =
      make_image(engine, canvas, "InsufficientCash", full_screen(), "rect", Color{0, 0, 0, 0.55f});
  // The first child is the part that punches.
  ObjectRef body = make_image(engine, panel, "Body", at({0.5f, 0.5f}, {}, {900, 440}), "panel",
                              Color{0.55f, 0.12f, 0.1f, 1});
  make_text(engine, body, "Message", at({0.5f, 0.5f}, {0, 100, 0}, {820, 110}), "Not enough cash!",
            60);
  shortfall = make_text(engine, body, "Shortfall", at({0.5f, 0.5f}, {0, 20, 0}, {820, 60}), "", 40);
  make_button(engine, body, "OkButton", at({0.5f, 0.5f}, {0, -120, 0}, {300, 100}), "OK",
              {Binding::call(garage, "Wait")});
  panel->set_active(false);
  return panel;
}

// Ten buttons on two pages of five that share the same slots; every button starts out of view.
ObjectRef build_level_list(Engine& engine, ObjectRef canvas, const LevelListConfig& config) {
  ObjectRef panel = make_image(engine, canvas, "LevelList", full_screen(), "panel",
                               Color{0.08f, 0.09f, 0.12f, 1});
  auto& list = panel->add_component<LevelSelection_687>();
  auto& pages = panel->add_component<LevelSelectionHandler>();
  auto& click = panel->add_component<AudioSource>();
  click.clip = "level_click";
  Ref<Component> list_target = list.ref<Component>();
  Ref<Component> pages_target = pages.ref<Component>();
  pages.startdelay = config.startdelay;
  pages.Delay = config.Delay;
  pages.firsHalfLevel = config.firsHalfLevel;

  make_text(engine, panel, "Heading", at({0.5f, 1.0f}, {0, -110, 0}, {1000, 120}), "SELECT LEVEL",
            80);
  make_text(engine, panel, "EarningsLabel", at({0.0f, 0.5f}, {kEarningsX, 60, 0}, {400, 60}),
            "EARNINGS", 40);
  list.TotalEarning = make_text(engine, panel, "TotalEarning",
                                at({0.0f, 0.5f}, {kEarningsX, -20, 0}, {400, 90}), "0", 72);

  for (int32_t i = 0; i < config.levels; ++i) {
    float x = kRowStart + static_cast<float>(i % kLevelsPerPage) * kRowStep;
    ObjectRef slot = make_rect(engine, panel, "LevelSlot" + std::to_string(i),
                               at({1.0f, 0.5f}, {x, 0, 0}, {kLevelButton, kLevelButton}));
    Ref<Button> button = make_button(
        engine, slot, "Level" + std::to_string(i + 1),
        at({0.5f, 0.5f}, LevelSelectionHandler::kOutOfView, {kLevelButton, kLevelButton}),
        std::to_string(i + 1), {Binding::call(list_target, "LoadLevel", Value{i})});
    button->interactable = false;
    // Child 1, after the label: the lock overlay.
    make_image(engine, button->object_ref(), "LockLevel" + std::to_string(i + 1),
               at({0.5f, 0.5f}, {}, {120, 120}), "icon:lock");
    button->game_object().add_component<bubbleEffect>().set_enabled(false);
    list.levelsHolder.push_back(button->object_ref());
    pages.levels.push_back(button->object_ref());
  }

  pages.leftbutton = make_button(engine, panel, "NextPageButton",
                                 at({1.0f, 0.5f}, {kNextArrowX, 0, 0}, {kPageArrowW, 170}), ">",
                                 {Binding::call(pages_target, "SecondAnimation")})
                         ->object_ref();
  pages.Rightbutton = make_button(engine, panel, "PreviousPageButton",
                                  at({1.0f, 0.5f}, {kPreviousArrowX, 0, 0}, {kPageArrowW, 170}),
                                  "<", {Binding::call(pages_target, "FirstAnimation")})
                          ->object_ref();
  pages.Rightbutton->set_active(false);
  list.PlayButton =
      make_button(engine, panel, "LevelPlayButton", at({0.5f, 0.0f}, {0, 150, 0}, {420, 110}),
                  "PLAY", {Binding::call(list_target, "play")})
          ->object_ref();
  make_button(engine, panel, "LevelBackButton", at({0.0f, 1.0f}, {170, -90, 0}, {260, 90}), "BACK",
              {Binding::call(list_target, "Bact_To_VS")});
  list.loading = make_cover(engine, panel, "LevelLoading", "Loading...");
  panel->set_active(false);
  return panel;
}

}  // namespace

void build_garage_scene(Engine& engine) {
  const GarageConfig config = read_or_defaults(
      [] { return load_garage_config(data_dir() + "/" + kGarageFile); }, "the garage has no cars");

  ObjectRef camera = engine.create_object("GarageCamera");
  camera->add_component<Camera>();
  camera->set_position_and_rotation({0, 2.2f, -7.5f}, Quat::look_rotation({0, -0.25f, 1}));
  ObjectRef stand = engine.create_object("DisplayStand");
  auto& floor = stand->add_component<Renderable>();
  floor.size = {7, 0.2f, 7};
  floor.color = {0.25f, 0.25f, 0.28f, 1};
  stand->set_position({0, -0.1f, 0});
  ObjectRef spawn = engine.create_object("SPAWNPOINT");

  ObjectRef controller = engine.create_object("VehicleSelection");
  auto& garage = controller->add_component<VehicleSelection_687>();
  Ref<Component> target = garage.ref<Component>();
  garage.SPAWNPOINT = spawn;
  garage.MUSIC = garage_music(engine);
  ObjectRef sounds = engine.create_object("GarageSounds");
  auto& sound = sounds->add_component<AudioSource>();
  sound.clip = "garage_click";
  garage.SoundSource = sound.ref<AudioSource>();

  ObjectRef canvas = make_canvas(engine, "GarageCanvas");
  // The stats shown are the match's own; without the match's data the garage's figures stand.
  std::vector<CarSpec> match_cars;
  try {
    match_cars = load_match_config(data_dir()).cars.player_cars;
  } catch (const DataError&) {
  }
  for (size_t i = 0; i < config.cars.size(); ++i) {
    const GarageCar& car = config.cars[i];
    ObjectRef vehicle = engine.create_object("GarageCar" + std::to_string(i));
    auto& look = vehicle->add_component<Renderable>();
    look.mesh = "car:" + car.name;
    look.color = car.color;
    look.size = {2, 1.2f, 4.2f};
    vehicle->set_position(spawn->position());
    vehicle->set_active(false);
    garage.vehicleList.push_back(vehicle);
    garage.vehiclesPrice.push_back(car.price);
    garage.Specifications.push_back(stats_panel(engine, canvas, car, i, match_cars));
  }

  garage.totalEarningTxt = make_text(engine, canvas, "TotalEarningText",
                                     at({1.0f, 1.0f}, {-220, -80, 0}, {380, 80}), "$ 0", 52);
  garage.vehiclePrice =
      make_text(engine, canvas, "VehiclePrice", at({0.5f, 0.0f}, {0, 300, 0}, {400, 80}), "$0", 56);
  garage.Lock =
      make_image(engine, canvas, "Lock", at({0.5f, 0.5f}, {0, 200, 0}, {140, 140}), "icon:lock");
  garage.leftButton =
      make_button(engine, canvas, "LeftArrow", at({0.0f, 0.5f}, {120, -100, 0}, {140, 200}), "<",
                  {Binding::call(target, "PreviousVehicle")});
  garage.rightButton =
      make_button(engine, canvas, "RightArrow", at({1.0f, 0.5f}, {-120, -100, 0}, {140, 200}), ">",
                  {Binding::call(target, "NextVehicle")});
  garage.BuyButton =
      make_button(engine, canvas, "BuyButton", at({0.5f, 0.0f}, {0, 150, 0}, {420, 110}), "BUY",
                  {Binding::call(target, "ShowDialogs")})
          ->object_ref();
  ObjectRef play = make_button(engine, canvas, "PlayButton",
                               at({0.5f, 0.0f}, {0, 150, 0}, {420, 110}), "PLAY", {})
                       ->object_ref();
  garage.playButton = play;
  make_button(engine, canvas, "BackButton", at({0.0f, 1.0f}, {170, -90, 0}, {260, 90}), "BACK",
              {Binding::call(target, "Bact_To_MainMenu")});

  garage.insuficientCash =
      build_insufficient_cash_panel(engine, canvas, target, garage.shortfallText);
  ObjectRef levels = build_level_list(engine, canvas, config.level_list);
  play->get_component<Button>()->on_click.push_back(
      Binding::fn([levels] { set_shown(levels, true); }));
  garage.LoadingPanel = make_cover(engine, canvas, "LoadingPanel", "Loading...");

  // The garage opens on the vehicle chosen earlier in the run.
  int32_t shown = VehicleSelection_687::activeObjectIdx;
  if (shown >= 0 && static_cast<size_t>(shown) < config.cars.size()) {
    garage.vehicleList[static_cast<size_t>(shown)]->set_active(true);
    garage.Specifications[static_cast<size_t>(shown)]->set_active(true);
    garage.vehiclePrice->text = "$" + std::to_string(config.cars[static_cast<size_t>(shown)].price);
  }
}

}  // namespace rr
