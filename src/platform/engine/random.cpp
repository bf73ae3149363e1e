/*
 * Expands one 64-bit seed into two state words, then derives every integer and float draw from
 * next_u64.
 */
#include "platform/engine/random.hpp"

namespace rr {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

Random::Random(uint64_t s) {
  seed(s);
}

void Random::seed(uint64_t s) {
  // splitmix advances `s` by reference and maps distinct inputs to distinct outputs, so the two
  // words differ and cannot both be zero, a state the generator would never leave.
  state_[0] = splitmix(s);
  state_[1] = splitmix(s);
}

uint64_t Random::next_u64() {
  // xoroshiro128+
  uint64_t s0 = state_[0], s1 = state_[1];
  uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return result;
}

int32_t Random::range(int32_t low, int32_t high) {
  if (high <= low) return low;
  // Subtracting in 64 bits keeps extreme bounds from overflowing. For range(3, 7), a draw of 10
  // gives 10 % 4 = 2, hence 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
  return static_cast<int32_t>(low + static_cast<int64_t>(next_u64() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
  return static_cast<float>(next_u64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float low, float high) {
  return low + (high - low) * value();
}

}  // namespace rr
