// RR_ASSERT(cond, "message"): catches our own bugs at the engine's invariants. Every failure goes
// through one handler: in debug and sanitizer builds it aborts with the message and the place; in
// release builds it logs one line per place and lets the caller's fallback run.
//
// Misuse the game must survive (a bad index from data, an absent collaborator) is not an assert:
// it logs and returns where it happens.
#pragma once

namespace rr {

enum class AssertMode { Abort, LogOnce };

// What a failed assert does; the build decides the default (Abort unless NDEBUG).
AssertMode assert_mode();
void set_assert_mode(AssertMode mode);

// The one handler. Returns only in LogOnce mode.
void assert_failed(const char* condition, const char* message, const char* file, int line);

}  // namespace rr

// The condition is evaluated exactly once, in every build.
#define RR_ASSERT(cond, message)                                            \
  do {                                                                      \
    if (!(cond)) ::rr::assert_failed(#cond, (message), __FILE__, __LINE__); \
  } while (false)
