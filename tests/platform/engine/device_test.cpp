/*
 * Checks which addresses a Device will open, how overrides replace its system readings, and how it
 * derives the kind of network from routing tables. The tables are written in the layout of Linux's
 * IPv4 and IPv6 route files. They are passed as text to reachability_from_routes, or put in files
 * that a Device is told to read.
 */
#include "platform/engine/device.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.hpp"

namespace rr {
namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
// Builds one IPv6 route line. The 32 zeros with prefix length 00 in front make it a default route,
// the flags field ends in 3 for up and via a gateway, and the interface name comes last.
std::string v6_default(const char* iface) {
  return std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 " + std::string(32, '0') +
         " 00000400 00000001 00000000 00000003 " + iface + "\n";
}

void write_table(const std::string& path, const std::string& text) {
  // Replaces any earlier content, and the stream closes at the end of the statement, so the next
  // reading sees the new table.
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
    // The opener records the address instead of launching anything, which also shows that an
    // accepted address is passed on unchanged.
    d.set_url_opener([&](const std::string& u) { opened.push_back(u); });
    LogCapture log;
    EXPECT_EQ(d.open_url(c.url), c.opened);
    EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    EXPECT_EQ(log.size(), c.opened ? 0u : 1u);
    // A refusal is one log line even for the address containing a line break, which must not split
    // the entry in two.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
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
  write_table(v6, v6_default("wlp2s0"));
  // The modem's IPv4 default route is still there; a local network found in either table takes
  // precedence over it.
  EXPECT_EQ(d.network(), NetworkReachability::LocalAreaNetwork);
  // Deleting the tables is both the cleanup and the last case.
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
  // A route counts when its destination is all zeros and its up flag, the lowest bit, is set:
  // flags 0003 qualify, 0002 do not. The local link entry has a non-zero destination, so it gives
  // no network. With both a modem and wifi the local network wins, and a default route through lo
  // is ignored.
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
