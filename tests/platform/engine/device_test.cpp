/*
 * Checks how the device opens web links and tells the player when it cannot, and how it reports
 * memory, platform and network. Link tests either put a recording function in place of the browser
 * or point PATH at a folder of their own, then collect the messages meant for the player. Network
 * tests feed routing tables in the layout Linux uses, as files the device reads or as texts given
 * straight to reachability_from_routes. Overrides win over system readings until they are cleared.
 */
#include "platform/engine/device.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.hpp"
#include "support/temp_dir.hpp"

namespace rr {
namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
// One line in the layout of Linux's IPv6 route table. The all-zero destination with prefix length
// 00 is what makes it a default route; the interface name comes last.
std::string v6_default(const char* iface) {
  return std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 " + std::string(32, '0') +
         " 00000400 00000001 00000000 00000003 " + iface + "\n";
}

// The stream is a temporary that closes at the end of the statement, so the new content is on disk
// before the next reading of the network.
void write_table(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::trunc) << text;
}

struct UrlCase {
  const char* url;
  bool opened;
};

TEST(Device, OpensOnlyWebAddresses) {
  const UrlCase cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"", false},
      {" https://example.org", false},
      {"https://example.org/\nrm -rf /", false},
      {"https://example.org/$(reboot)", true},  // harmless: no shell ever sees it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Device d;
    std::vector<std::string> opened;
    // Replaces the real browser, so `opened` shows exactly what would be handed over: the address
    // unchanged, or nothing.
    d.set_url_opener([&](const std::string& u) { opened.push_back(u); });
    LogCapture log;
    EXPECT_EQ(d.open_url(c.url), c.opened);
    EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    // A refusal is logged with its reason, and the player is told on screen.
    EXPECT_EQ(log.size(), c.opened ? 0u : 2u);
    // One refused address contains a newline; written raw, it would break a single log entry into
    // two.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(d.take_player_messages().size(), c.opened ? 0u : 1u);
  }
}

// Without an address in the data, or without a browser, the player reads why nothing opened.
TEST(Device, ALinkThatCannotOpenTellsThePlayerWhy) {
  testing::TempDir dir;
  const char* old_path = std::getenv("PATH");
  // Copied into a string because the later setenv calls may invalidate the pointer from getenv.
  // Restore puts it back even when an ASSERT leaves the test early.
  std::string saved = old_path ? old_path : "";
  struct Restore {
    std::string path;
    ~Restore() { setenv("PATH", path.c_str(), 1); }
  } restore{saved};

  Device d;
  EXPECT_FALSE(d.open_url("", "the game's store page"));
  std::vector<std::string> told = d.take_player_messages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0],
            "No web address is set up for the game's store page in this copy of the game.");

  // No xdg-open on the PATH at all.
  setenv("PATH", (dir.path() / "empty").c_str(), 1);
  EXPECT_FALSE(d.open_url("https://example.org/", "the page"));
  told = d.take_player_messages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("No web browser could be started for the page"), std::string::npos)
      << told[0];

  // An xdg-open that finds no browser (its exit code 3): heard of when it ends.
  std::filesystem::create_directories(dir.path() / "bin");
  auto fake = dir.path() / "bin" / "xdg-open";
  // The temporary stream closes the script here; a file still open for writing could not be
  // executed. PATH will hold only this folder, which is enough because the script names its shell
  // by full path.
  std::ofstream(fake) << "#!/bin/sh\nexit 3\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  setenv("PATH", (dir.path() / "bin").c_str(), 1);
  // True means only that the program was started. Its failure is known once it exits, unlike the
  // missing program above, which gives false at once.
  EXPECT_TRUE(d.open_url("https://example.org/", "the page"));
  told.clear();
  // Waits at most about ten seconds, 1000 rounds of 10 ms, and stops at the first message.
  for (int i = 0; i < 1000 && told.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    told = d.take_player_messages();
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "No web browser could open the page: https://example.org/");
}

TEST(Device, ReadingsComeFromTheSystemUnlessOverridden) {
  Device d;
  EXPECT_GT(d.system_memory_mb(), 64);
  EXPECT_EQ(d.platform(), PlatformKind::Desktop);
  d.override_memory_mb(1024);
  d.override_platform(PlatformKind::Android);
  d.override_network(NetworkReachability::CarrierData);
  EXPECT_EQ(d.system_memory_mb(), 1024);
  EXPECT_EQ(d.platform(), PlatformKind::Android);
  EXPECT_EQ(d.network(), NetworkReachability::CarrierData);
}

// Without an override the reachability comes from the route tables, read afresh on every call.
TEST(Device, NetworkFollowsTheRouteTablesOnceTheOverrideIsCleared) {
  // The process id keeps test runs going on at the same time from sharing these files.
  const std::string dir = ::testing::TempDir() + "device_routes_" + std::to_string(getpid());
  const std::string v4 = dir + "_v4", v6 = dir + "_v6";
  write_table(v4, std::string(kHeader) + "wwan0\t00000000\t010200C0\t0003\t0\t0\t0\t0\n");
  write_table(v6, "");
  Device d;
  d.read_routes_from(v4, v6);
  EXPECT_EQ(d.network(), NetworkReachability::CarrierData);
  d.override_network(NetworkReachability::None);
  EXPECT_EQ(d.network(), NetworkReachability::None);
  d.override_network(std::nullopt);
  EXPECT_EQ(d.network(), NetworkReachability::CarrierData);
  // The modem's IPv4 default route is still in place, so this also shows that a local network in
  // one table outranks carrier data in the other.
  write_table(v6, v6_default("wlp2s0"));
  EXPECT_EQ(d.network(), NetworkReachability::LocalAreaNetwork);
  std::remove(v4.c_str());
  std::remove(v6.c_str());
  EXPECT_EQ(d.network(), NetworkReachability::None) << "no tables to read: no network";
}

struct RouteCase {
  const char* name;
  std::string ipv4, ipv6;
  NetworkReachability expected;
};

TEST(Device, ReachabilityFollowsTheDefaultRoute) {
  // Rows differ in one point at a time. "local link only" has a nonzero destination, so it is no
  // default route; "default route down" has flags 0002 where the working one has 0003, lacking the
  // bit for a route that is up. In "modem and wifi" the modem is listed first, so the result
  // cannot come from taking the first default route.
  const RouteCase cases[] = {
      {"no routes", kHeader, "", NetworkReachability::None},
      {"local link only",
       std::string(kHeader) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", "",
       NetworkReachability::None},
      {"default via ethernet",
       std::string(kHeader) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n", "",
       NetworkReachability::LocalAreaNetwork},
      {"default route down", std::string(kHeader) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t0\n",
       "", NetworkReachability::None},
      {"default via modem",
       std::string(kHeader) + "wwan0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n", "",
       NetworkReachability::CarrierData},
      {"modem and wifi",
       std::string(kHeader) + "wwan0\t00000000\t01\t0003\t0\t0\t0\t0\n" +
           "wlan0\t00000000\t01\t0003\t0\t0\t0\t0\n",
       "", NetworkReachability::LocalAreaNetwork},
      {"ipv6 only", kHeader, v6_default("wlp2s0"), NetworkReachability::LocalAreaNetwork},
      {"ipv6 loopback default ignored", kHeader, v6_default("lo"), NetworkReachability::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reachability_from_routes(c.ipv4, c.ipv6), c.expected);
  }
}

}  // namespace
}  // namespace rr
