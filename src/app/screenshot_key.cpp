/*
 * Makes the folder, picks a name that is free, reads the window's framebuffer and writes the PNG,
 * stopping at the first failure with a sentence about it.
 */
#include "app/screenshot_key.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/render/render_target.hpp"

namespace rr::app {

namespace fs = std::filesystem;

std::string screenshot_path(const std::string& dir, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  std::string base = (fs::path(dir) / (std::string("railyard-rumble-") + stamp)).string();
  std::string path = base + ".png";
  std::error_code ec;
  // With an error code, exists reports trouble as false instead of throwing, so the loop ends and
  // the current name is used.
  for (int n = 2; fs::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

std::string save_window_screenshot(int width, int height, const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The folder itself is tested, because create_directories also returns false when the folder was
  // already there.
  if (!fs::is_directory(dir, ec))
    return "The screenshot could not be saved: the folder " + dir + " cannot be made" +
           (ec ? " (" + ec.message() + ")." : std::string("."));
  std::string path = screenshot_path(dir, std::time(nullptr));
  Image8 image = read_framebuffer(0, width, height);
  if (image.width <= 0 || !write_png(path, image))
    return "The screenshot could not be saved to " + path + " (" + std::strerror(errno) + ").";
  return "Screenshot saved to " + path;
}

}  // namespace rr::app
