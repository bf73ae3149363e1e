/*
 * Turns an event value into its two texts: the member's own name and the analytics name. Both
 * tables are built at compile time by expanding the header's single list, so position i in each
 * table belongs to the event whose value is i. The two public functions share one range check
 * before they index, because a value cast from an integer need not be a listed event.
 */
#include "ads/analytics/admob_ga_events.hpp"

#include <array>
#include <cstddef>

namespace rr {

namespace {

// Each list entry becomes "+1", so the assertion below reads 0 +1 +1 ... and the compiler adds up
// the number of entries.
#define RR_ADMOB_GA_COUNT(member, name) +1
// Ties the hand-written count to the list. With too few entries the arrays below would still
// compile, with null pointers filling their tails, so this check has to catch that case.
static_assert(0 RR_ADMOB_GA_EVENTS(RR_ADMOB_GA_COUNT) == kAdmobGAEventCount,
              "the event list must hold every analytics event");
#undef RR_ADMOB_GA_COUNT

// The # operator turns the identifier into text, so the entry at index 0 is "Initializing".
// Renaming a member therefore also changes its diagnostic text.
#define RR_ADMOB_GA_MEMBER_NAME(member, name) #member,
constexpr std::array<const char*, kAdmobGAEventCount> kMemberNames{
    RR_ADMOB_GA_EVENTS(RR_ADMOB_GA_MEMBER_NAME)};
#undef RR_ADMOB_GA_MEMBER_NAME

// An entry may be nullptr here, for instance index 11 (LoadRewardedInterstitialAd). The slot must
// still exist, or the later names would move away from their events.
#define RR_ADMOB_GA_ANALYTICS_NAME(member, name) name,
constexpr std::array<const char*, kAdmobGAEventCount> kAnalyticsNames{
    RR_ADMOB_GA_EVENTS(RR_ADMOB_GA_ANALYTICS_NAME)};
#undef RR_ADMOB_GA_ANALYTICS_NAME

// The comparison is signed, so both ends need a test: -1 fails the first half, 165 fails the
// second, and 0 to 164 pass.
bool in_range(AdmobGAEvents e) {
  const auto v = static_cast<int32_t>(e);
  return v >= 0 && v < kAdmobGAEventCount;
}

}  // namespace

// The result is never null, so it can be printed directly. It points to a string literal, which
// lives as long as the program and must not be freed.
const char* admob_ga_event_name(AdmobGAEvents event) {
  return in_range(event) ? kMemberNames[static_cast<std::size_t>(event)] : "unknown";
}

// Null has two meanings here, an event without an analytics name and a value outside the list.
// Callers have to test the result before they use it as text, as GA_Log does.
const char* analytics_name(AdmobGAEvents event) {
  return in_range(event) ? kAnalyticsNames[static_cast<std::size_t>(event)] : nullptr;
}

}  // namespace rr
