// How a terrain looks, in the terms the front end draws it: the ground's pattern and colour, the
// sky, the light, the haze and the weather, and what a wheel throws up from each ground. The game
// picks the terrain; the front end only paints it (front_end_hooks.hpp hands it over).
#pragma once

#include <string>

#include "platform/engine/ui.hpp"

namespace rr {

// The pattern made at load for the arena's floor.
enum class GroundPattern { Yard, Sand, Snow, Mud };
// What drifts through the air.
enum class Weather { None, Dust, Snow };
// What a wheel throws up where it slides or ploughs through.
enum class Spray { None, Dust, Snow, Splash };

struct TerrainLook {
  std::string name = "Yard";
  GroundPattern pattern = GroundPattern::Yard;
  Color sky_zenith{0.25f, 0.45f, 0.78f, 1};
  Color sky_horizon{0.86f, 0.78f, 0.66f, 1};
  Color sun{1.0f, 0.93f, 0.82f, 1};
  Color ambient_sky{0.42f, 0.47f, 0.55f, 1};    // light on faces turned up
  Color ambient_ground{0.22f, 0.2f, 0.18f, 1};  // light on faces turned down
  Color fog{0.84f, 0.78f, 0.68f, 1};
  float fog_start = 40;      // metres along the view before the haze begins
  float fog_distance = 360;  // metres over which it thickens to its densest
  Weather weather = Weather::None;
  int weather_count = 0;  // flakes or motes kept around the camera
  Color weather_color{1, 1, 1, 0.5f};
  Spray ground_spray = Spray::None;  // thrown up from the floor itself
};

}  // namespace rr
