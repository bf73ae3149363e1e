/*
 * Measures the passes of a frame and publishes the newest complete record. Each frame owns a slot
 * in a ring; begin and end bracket passes into the current slot, and begin_frame files the CPU
 * times of the frame before, moves on and collects slots whose queries have all answered. Sync
 * mode bypasses the queries and books the waited time as CPU time through the same slots. Call
 * init before the first frame, with the context current.
 */
#include "app/render/pass_timer.hpp"

#include <algorithm>
#include <cctype>

// WebGL 2 offers timer queries only through an extension most browsers withhold: the browser
// build reports the CPU passes alone.
#ifdef __EMSCRIPTEN__
#define RR_TIMER_QUERIES 0
#else
#define RR_TIMER_QUERIES 1
#endif

namespace rr::app {

const char* pass_name(Pass pass) {
  switch (pass) {
    case Pass::Step:
      return "step";
    case Pass::Shadow:
      return "shadow";
    case Pass::Opaque:
      return "opaque";
    case Pass::Sky:
      return "sky";
    case Pass::Effects:
      return "effects";
    case Pass::Upscale:
      return "upscale";
    case Pass::Hud:
      return "hud";
    case Pass::Present:
      return "present";
    case Pass::Count:
      break;
  }
  return "?";
}

double work_ms(const PassTimes& passes) {
  double sum = 0;
  for (size_t i = 0; i < kPassCount; ++i)
    if (static_cast<Pass>(i) != Pass::Present) sum += passes[i];
  return sum;
}

bool is_software_renderer(std::string_view renderer) {
  std::string lower(renderer);
  // The cast to unsigned char matters, as tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

std::string PassTimer::method() const {
  std::string on = renderer_.empty() ? "" : " on " + renderer_;
  // Sync comes first because begin and end also let it override the queries.
  if (sync_) return "glFinish around each pass" + on + " (frames are slower for the waits)";
  if (!ready_) return "CPU only, no timer queries" + on;
  if (software_)
    return "GL timer queries" + on +
           " (a software renderer's read near 0: --frame-log-sync times its passes)";
  return "GL timer queries" + on;
}

const char* PassTimer::method_short() const {
  if (sync_) return "timed by glFinish";
  if (!ready_) return "GPU passes untimed";
  return software_ ? "timer queries, near 0 here" : "timed by timer queries";
}

// Deleting queries needs the context, so the timer must be destroyed while it is still current.
PassTimer::~PassTimer() {
  if (!ready_) return;
  for (Slot& s : slots_) glDeleteQueries(static_cast<GLsizei>(kPassCount), s.query.data());
}

void PassTimer::init() {
  if (const GLubyte* name = glGetString(GL_RENDERER)) {
    renderer_ = reinterpret_cast<const char*>(name);
    software_ = is_software_renderer(renderer_);
  }
  if (ready_ || !RR_TIMER_QUERIES) return;
  for (Slot& s : slots_) glGenQueries(static_cast<GLsizei>(kPassCount), s.query.data());
  ready_ = glGetError() == GL_NO_ERROR;
}

// All or nothing: one missing answer leaves the slot pending, so a published record never mixes
// finished and unfinished passes. Only queries begun in that frame are asked.
void PassTimer::collect(Slot& s) {
  if (!s.pending) return;
#if RR_TIMER_QUERIES
  for (size_t i = 0; i < kPassCount; ++i) {
    if (!s.used[i]) continue;
    GLint available = 0;
    glGetQueryObjectiv(s.query[i], GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available) return;  // try again next frame
  }
  // GPU time is added to any CPU time booked for the same pass; 2,500,000 ns adds 2.5 ms.
  PassTimes t = s.cpu;
  for (size_t i = 0; i < kPassCount; ++i) {
    if (!s.used[i]) continue;
    GLuint64 ns = 0;
    glGetQueryObjectui64v(s.query[i], GL_QUERY_RESULT, &ns);
    // Some drivers answer a query begun before their first frame with nonsense; no pass takes
    // seconds.
    if (ns < 10'000'000'000ull) t[i] += static_cast<double>(ns) / 1e6;
  }
  last_ = t;
#else
  last_ = s.cpu;
#endif
  s.pending = false;
}

void PassTimer::begin_frame() {
  // Close the frame before: its queries and CPU times go into its slot.
  Slot& prev = slots_[current_];
  // Must happen before frame_cpu_ is cleared and the ring moves on; on the very first call nothing
  // is pending and nothing is stored.
  if (prev.pending) prev.cpu = frame_cpu_;
  frame_cpu_ = {};
  current_ = (current_ + 1) % kLag;
  // Oldest first, so the newest finished frame is the one kept.
  for (size_t k = 0; k < kLag; ++k) collect(slots_[(current_ + k) % kLag]);
  Slot& s = slots_[current_];
  // Its queries are about to be begun again, which would overwrite the old results anyway.
  if (s.pending) {
    // Still not back after kLag frames: drop it rather than wait.
    s.pending = false;
  }
  s.used = {};
  s.pending = true;
}

void PassTimer::begin(Pass pass) {
  if (sync_) {
    if (open_) return;
    glFinish();
    open_ = true;
    open_pass_ = pass;
    opened_at_ = std::chrono::steady_clock::now();
    return;
  }
  // Only one elapsed-time query may be active at a time, so a begin inside an open pass is
  // ignored.
  if (!ready_ || open_) return;
  Slot& s = slots_[current_];
  size_t i = static_cast<size_t>(pass);
#if RR_TIMER_QUERIES
  glBeginQuery(GL_TIME_ELAPSED, s.query[i]);
#endif
  s.used[i] = true;
  open_ = true;
}

// The argument is not consulted: whichever pass is open gets closed. After begin(Opaque) and a
// nested begin(Sky), end(Sky) therefore ends Opaque.
void PassTimer::end(Pass) {
  if (sync_) {
    if (!open_) return;
    // Waits for the commands of the pass to complete before the clock is read; without it only
    // their submission would be timed.
    glFinish();
    open_ = false;
    add_cpu(open_pass_,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened_at_)
                .count());
    return;
  }
  if (!ready_ || !open_) return;
#if RR_TIMER_QUERIES
  glEndQuery(GL_TIME_ELAPSED);
#endif
  open_ = false;
}

}  // namespace rr::app
