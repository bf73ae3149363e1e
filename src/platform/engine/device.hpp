// What the game asks of the device: memory, platform kind, network reachability, screen sleep,
// outside web pages, quitting, and whether the game stands still under a full-screen ad. Each
// reading can be overridden by a setting (tests, scenarios).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rr {

enum class PlatformKind { Desktop, Android, IPhone };
enum class NetworkReachability { None, CarrierData, LocalAreaNetwork };

class Device {
 public:
  // Total memory as the operating system reports it.
  int system_memory_mb() const;
  PlatformKind platform() const;
  // From the operating system's routing table: a default route through a mobile-data interface
  // is carrier data, any other default route a local area network, none at all no network.
  NetworkReachability network() const;

  void override_memory_mb(std::optional<int> mb) { memory_override_ = mb; }
  void override_platform(std::optional<PlatformKind> p) { platform_override_ = p; }
  void override_network(std::optional<NetworkReachability> n) { network_override_ = n; }
  // The route tables network() reads (tests point it at files of their own).
  void read_routes_from(std::string ipv4_path, std::string ipv6_path) {
    ipv4_routes_path_ = std::move(ipv4_path);
    ipv6_routes_path_ = std::move(ipv6_path);
  }

  // Keep the screen from dimming or sleeping.
  void set_keep_screen_on(bool on) { keep_screen_on_ = on; }
  bool keep_screen_on() const { return keep_screen_on_; }

  // Opens an http or https address in the browser, started without a shell. `what` names the
  // page for the player ("the game's store page"): when the data sets no address for it, when
  // the address is refused (another scheme, no host, control characters) or when no browser can
  // be started, the player is told so (tell_player) and the log says why. Returns whether the
  // address was handed on.
  bool open_url(const std::string& url, std::string_view what = "this page");
  // Replaces how addresses are opened (tests, the scenario driver record them instead).
  void set_url_opener(std::function<void(const std::string&)> opener) {
    url_opener_ = std::move(opener);
  }

  // A sentence for the player's screen (a link that cannot open, where a screenshot went); the
  // window shows each one for a while, the log has it as "tell player: ...". Any thread.
  void tell_player(std::string text);
  // The sentences told since the last call, oldest first. Any thread.
  std::vector<std::string> take_player_messages();

  void quit() {
    quit_requested_ = true;
    if (quit_handler_) quit_handler_();
  }
  // Called by every quit() (the scenario driver and the headless demo log it).
  void set_quit_handler(std::function<void()> handler) { quit_handler_ = std::move(handler); }
  bool quit_requested() const { return quit_requested_; }

  // Something shown in front of the whole game (a full-screen ad), installed by the layer that
  // shows it: whether it is up now, and what passing time does to it while the game stands still
  // (its own clock runs: a countdown, a close when it ends).
  struct ScreenCover {
    std::function<bool()> up;
    std::function<void(double)> pass_time;
  };
  void set_screen_cover(ScreenCover cover) { cover_ = std::move(cover); }
  bool screen_covered() const { return cover_.up && cover_.up(); }
  // The game stands still while a cover is in front: Engine::step then runs no frame of the
  // game. A phone behaves so; the window, the browser, the demo and the soak turn it on.
  void set_stands_still_under_cover(bool on) { still_under_cover_ = on; }
  bool stands_still_under_cover() const { return still_under_cover_; }
  // Whether the game stands still now.
  bool game_stands_still() const { return still_under_cover_ && screen_covered(); }
  // Who spends the time while the game stands still, instead of the cover's own clock: a front
  // end that counts and closes the cover on the user's word (the window's ad card, the soak's
  // player). None: the cover's own clock.
  void set_cover_time_keeper(std::function<void(double)> keeper) {
    cover_time_keeper_ = std::move(keeper);
  }
  // Hands `real_dt` to the keeper, or to the cover's own clock.
  void pass_cover_time(double real_dt) {
    if (cover_time_keeper_)
      cover_time_keeper_(real_dt);
    else if (cover_.pass_time)
      cover_.pass_time(real_dt);
  }

 private:
  std::optional<int> memory_override_;
  std::optional<PlatformKind> platform_override_;
  std::optional<NetworkReachability> network_override_;
  bool keep_screen_on_ = false;
  bool quit_requested_ = false;
  std::string ipv4_routes_path_ = "/proc/net/route";
  std::string ipv6_routes_path_ = "/proc/net/ipv6_route";
  std::function<void(const std::string&)> url_opener_;
  std::function<void()> quit_handler_;
  ScreenCover cover_;
  bool still_under_cover_ = false;
  std::function<void(double)> cover_time_keeper_;
  // Shared with the threads that wait for a browser, which may outlive the device.
  struct PlayerMessages {
    std::mutex mutex;
    std::vector<std::string> texts;
    void add(std::string text);
  };
  std::shared_ptr<PlayerMessages> messages_ = std::make_shared<PlayerMessages>();
};

// The reachability that the kernel's route tables show (the text of /proc/net/route and
// /proc/net/ipv6_route).
NetworkReachability reachability_from_routes(std::string_view ipv4_routes,
                                             std::string_view ipv6_routes);

}  // namespace rr
