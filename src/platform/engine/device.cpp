#include "platform/engine/device.hpp"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cctype>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/log.hpp"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace rr {

namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Interfaces that carry mobile data: modems and point-to-point links.
bool is_mobile_interface(std::string_view name) {
  for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ppp", "ccmni"})
    if (name.starts_with(prefix)) return true;
  return false;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> fields(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

bool has_control_characters(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

std::string printable(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

// "http://" or "https://" in any letter case, followed by at least one character of a host.
bool is_web_address(std::string_view url) {
  auto starts = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return url[scheme.size()] != '/';
  };
  return starts("http://") || starts("https://");
}

}  // namespace

NetworkReachability reachability_from_routes(std::string_view ipv4_routes,
                                             std::string_view ipv6_routes) {
  constexpr unsigned kRouteUp = 0x1;
  bool lan = false, carrier = false;
  auto found = [&](const std::string& interface) {
    if (interface == "lo") return;
    (is_mobile_interface(interface) ? carrier : lan) = true;
  };
  // Iface Destination Gateway Flags ...: a default route has destination 0 and the up flag.
  for (std::string_view line : split_lines(ipv4_routes)) {
    auto f = fields(line);
    if (f.size() < 4 || f[0] == "Iface") continue;
    unsigned flags = static_cast<unsigned>(std::strtoul(f[3].c_str(), nullptr, 16));
    if (f[1] == "00000000" && (flags & kRouteUp)) found(f[0]);
  }
  // destination, prefix length, source, source prefix, next hop, metric, refs, use, flags, iface.
  for (std::string_view line : split_lines(ipv6_routes)) {
    auto f = fields(line);
    if (f.size() < 10) continue;
    unsigned flags = static_cast<unsigned>(std::strtoul(f[8].c_str(), nullptr, 16));
    if (f[0] == std::string(32, '0') && f[1] == "00" && (flags & kRouteUp)) found(f[9]);
  }
  if (lan) return NetworkReachability::LocalAreaNetwork;
  if (carrier) return NetworkReachability::CarrierData;
  return NetworkReachability::None;
}

int Device::system_memory_mb() const {
  if (memory_override_) return *memory_override_;
#ifdef __EMSCRIPTEN__
  return 0;  // a page cannot see the device's memory; its front end sets the override
#else
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
  return static_cast<int>(bytes / (1024ull * 1024ull));
#endif
}

PlatformKind Device::platform() const {
  return platform_override_.value_or(PlatformKind::Desktop);
}

NetworkReachability Device::network() const {
  if (network_override_) return *network_override_;
  return reachability_from_routes(read_text(ipv4_routes_path_), read_text(ipv6_routes_path_));
}

bool Device::open_url(const std::string& url, std::string_view what) {
  const std::string page(what);
  if (url.empty()) {
    Log::info("No web address is set for " + page);
    tell_player("No web address is set up for " + page + " in this copy of the game.");
    return false;
  }
  if (!is_web_address(url) || has_control_characters(url)) {
    Log::info("Refused to open a web address that is not http or https: " + printable(url));
    tell_player("The address for " + page + " is not a web address; it was not opened.");
    return false;
  }
  if (url_opener_) {
    url_opener_(url);
    return true;
  }
#ifdef __EMSCRIPTEN__
  Log::info("No browser page to open " + url);  // a page's front end installs the opener
  tell_player("No browser page could be opened for " + page + ": " + url);
  return false;
#else
  // xdg-open with the address as its one argument: no shell sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
      0) {
    Log::info("Could not start xdg-open for " + url);
    tell_player("No web browser could be started for " + page + " (xdg-open is missing): " + url);
    return false;
  }
  // Reaped on a thread of its own so that no zombie is left; xdg-open fails when it finds no
  // browser, and the player hears of it.
  std::thread([messages = messages_, pid, page, url] {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      messages->add("No web browser could open " + page + ": " + url);
  }).detach();
  return true;
#endif
}

void Device::PlayerMessages::add(std::string text) {
  Log::info("tell player: " + text);
  std::lock_guard lock(mutex);
  texts.push_back(std::move(text));
}

void Device::tell_player(std::string text) {
  messages_->add(std::move(text));
}

std::vector<std::string> Device::take_player_messages() {
  std::lock_guard lock(messages_->mutex);
  return std::exchange(messages_->texts, {});
}

}  // namespace rr
