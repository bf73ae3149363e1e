#include "platform/engine/device.hpp"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.hpp"

extern char** environ;

namespace rr {

int Device::system_memory_mb() const {
  if (memory_override_) return *memory_override_;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
  return static_cast<int>(bytes / (1024ull * 1024ull));
}

PlatformKind Device::platform() const {
  return platform_override_.value_or(PlatformKind::Desktop);
}

NetworkReachability Device::network() const {
  if (network_override_) return *network_override_;
  // Any interface other than loopback that is up counts as a local area network.
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
    std::string name = entry.path().filename().string();
    if (name == "lo") continue;
    std::ifstream state(entry.path() / "operstate");
    std::string s;
    if (state >> s && (s == "up" || s == "unknown")) return NetworkReachability::LocalAreaNetwork;
  }
  return NetworkReachability::None;
}

bool Device::open_url(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Log::info("Refused to open a web address that is not http or https: " + url);
    return false;
  }
  last_url_ = url;
  if (url_opener_) {
    url_opener_(url);
    return true;
  }
  // xdg-open with the address as its one argument: no shell sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) ==
      0) {
    // Reap it in the background so no zombie is left; the outcome is not examined.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
  }
  return true;
}

}  // namespace rr
