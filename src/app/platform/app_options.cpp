#include "app/platform/app_options.hpp"

#include <charconv>

namespace rr::app {

namespace {
bool to_int(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* app_usage() {
  return "usage: railyard [--seed N] [--prefs DIR] [--size WxH] [--fullscreen] [--no-vsync]\n"
         "                [--fps-cap N] [--no-ads] [--test-ads] [--hidden] [--frames N]\n"
         "       railyard --screenshot OUT.png --script FILE [--size WxH] [--seed N]\n"
         "       railyard scenario FILE | railyard demo\n";
}

std::optional<AppOptions> parse_app_options(const std::vector<std::string>& args,
                                            std::string* error) {
  AppOptions o;
  auto fail = [&](const std::string& msg) {
    if (error) *error = msg;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--no-ads") {
      o.no_ads = true;
    } else if (a == "--test-ads") {
      o.test_ads = true;
    } else if (a == "--hidden") {
      o.hidden = true;
    } else if (a == "--seed" || a == "--fps-cap" || a == "--frames") {
      const std::string* v = value();
      long long n = 0;
      if (!v || !to_int(*v, n) || n < 0) return fail(a + " needs a whole number of 0 or more");
      if (a == "--seed")
        o.seed = static_cast<uint64_t>(n);
      else if (a == "--frames")
        o.max_frames = static_cast<int>(std::min(n, 100000000LL));
      else
        o.frame_cap = static_cast<int>(std::min(n, 1000LL));
    } else if (a == "--size") {
      const std::string* v = value();
      size_t x = v ? v->find('x') : std::string::npos;
      long long w = 0, h = 0;
      if (!v || x == std::string::npos || !to_int(v->substr(0, x), w) ||
          !to_int(v->substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
        return fail("--size needs WIDTHxHEIGHT, each 64 to 8192 (for example 1280x720)");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--prefs" || a == "--screenshot" || a == "--script") {
      const std::string* v = value();
      if (!v || v->empty()) return fail(a + " needs a path");
      (a == "--prefs" ? o.prefs_dir : a == "--screenshot" ? o.screenshot : o.script) = *v;
    } else {
      return fail("unknown option " + a);
    }
  }
  if (!o.screenshot.empty() && o.script.empty()) return fail("--screenshot needs --script FILE");
  if (!o.screenshot.empty()) o.hidden = true;
  return o;
}

}  // namespace rr::app
