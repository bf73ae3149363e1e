/*
 * Keeps the list of notices over the game: watch and the direct calls add to it, draw shows it as
 * stacked bands, and click closes one. Apart from plain messages, a kind that is raised again
 * updates its notice instead of adding another. Each draw records where its bands lie, and click
 * relies on that record being in the same order as the list.
 */
#include "app/ui/player_notices.hpp"

#include <algorithm>

#include "app/ui/palette.hpp"
#include "app/ui/save_notice.hpp"
#include "app/ui/text_fit.hpp"
#include "app/ui/ui_batch.hpp"
#include "platform/common/message_text.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"

namespace rr::app {

std::string moved_aside_text(const PreferenceStore& prefs) {
  const auto& moved = prefs.moved_aside();
  if (!moved) return {};
  // The order of the cases matters: damaged single values first, then a foreign log file, and only
  // what remains is told as a whole file set aside.
  if (!moved->unreadable.empty()) {
    std::string names;
    for (const std::string& k : moved->unreadable)
      names += (names.empty() ? "\"" : ", \"") + cut_for_message(k) + "\"";
    const bool one = moved->unreadable.size() == 1;
    std::string kept =
        moved->to.empty()
            ? "No copy of the file could be made, so it is left as it is."
            : "Nothing was deleted: a copy of the file as it was is " + moved->to + ".";
    return std::string("A saved value could not be read: ") + names + (one ? " was" : " were") +
           " damaged in " + prefs.path() + " and " + (one ? "reads" : "read") +
           " as if never saved. " + kept;
  }
  if (moved->only_log)
    return "A log file beside your saved progress (" + prefs.path() +
           ") was not the game's: " + moved->why + ". It was set aside as " + moved->to +
           " and your progress opened without it.";
  // What was wrong inside the file is in the log; the player needs where it went.
  std::string kept = moved->values_kept == 0
                         ? "none of its values could be read"
                         : std::to_string(moved->values_kept) + " of its values were carried over";
  return "Your saved progress (" + prefs.path() +
         ") was damaged and could not be read. Nothing was deleted: the old file is now " +
         moved->to + "; a fresh one was started and " + kept + ".";
}

// The pointer leads into the list itself, so use it before anything is added or removed.
PlayerNotices::Notice* PlayerNotices::find(Kind kind) {
  auto it = std::find_if(shown_.begin(), shown_.end(), [&](auto& n) { return n.kind == kind; });
  return it == shown_.end() ? nullptr : &*it;
}

void PlayerNotices::raise(Kind kind, std::string text, double now) {
  if (Notice* n = find(kind)) {
    if (n->text == text) return;
    // The time of raising is left alone, so changed text does not lengthen the notice's stay;
    // unchanged text is not even logged.
    n->text = std::move(text);
    Log::info("notice: " + n->text);
    return;
  }
  // Logged before the text is moved into the list, which leaves it empty.
  Log::info("notice: " + text);
  shown_.push_back({kind, std::move(text), now});
}

void PlayerNotices::retire(Kind kind) {
  std::erase_if(shown_, [&](const Notice& n) { return n.kind == kind; });
}

void PlayerNotices::settings_faults(const std::vector<std::string>& problems, double now) {
  if (problems.empty()) return;
  // Each fault names the file and the place.
  std::string text = "The settings file has faults; defaults stand in: " + problems.front();
  // Only the first fault is spelled out: three problems give "(and 2 more)".
  if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more)";
  raise(Kind::SettingsFaults, text + ". The file is kept as it is for you to mend.", now);
}

void PlayerNotices::tell(std::string text, double now) {
  // Unlike raise, this drops the old message first, so even the same text starts its full time
  // again.
  retire(Kind::Message);
  shown_.push_back({Kind::Message, std::move(text), now});
}

void PlayerNotices::watch(const PreferenceStore& prefs, double now) {
  if (!moved_aside_seen_ && prefs.moved_aside()) {
    // The flag outlives the notice, so one that was closed or ran out does not come back on the
    // next call.
    moved_aside_seen_ = true;
    raise(Kind::MovedAside, moved_aside_text(prefs), now);
  }
  const bool waiting = prefs.saving() == PreferenceStore::Saving::Waiting;
  if (waiting) {
    // Word that saving works again would contradict the trouble now at hand.
    retire(Kind::SavingAgain);
    // Its strip is drawn by the window; the log has it once per cause.
    if (std::string text = save_notice_text(prefs); text != logged_problem_) {
      Log::info("notice: " + text);
      logged_problem_ = text;
    }
  } else if (was_waiting_) {
    // Forgotten once the wait is over, so the same cause is logged anew if it returns.
    logged_problem_.clear();
    if (prefs.saving() == PreferenceStore::Saving::Saved)
      raise(Kind::SavingAgain, "Progress is being saved again to " + prefs.path() + ".", now);
  }
  // Updated after the test above, which needs the value of the previous call to see the wait end.
  was_waiting_ = waiting;
  std::erase_if(shown_, [&](const Notice& n) {
    double age = now - n.raised_at;
    double limit = n.kind == Kind::SavingAgain ? kSavingAgainSeconds
                   : n.kind == Kind::Message   ? kMessageSeconds
                                               : kShowSeconds;
    return age > limit;
  });
}

void PlayerNotices::draw(UiBatch& batch, const PixelRect& area, int height) {
  bands_.clear();
  // Sizes are made for a height of 720; below 360 they stop shrinking, so the text stays readable.
  const float k = std::max(0.5f, static_cast<float>(height) / 720.0f);
  const float px = 15 * k, pad = 10 * k, w = area.w - 16 * k;
  float y = area.y + 8 * k;
  for (const Notice& n : shown_) {
    Color back = n.kind == Kind::SavingAgain ? palette::kNoticeGoodBand : palette::kNoticeBand;
    std::string text = n.text + " (Click to close.)";
    // Wrapped to the same width and size as the text is drawn with, or the band would not fit it.
    // At height 720 one line needs 40.25 and gets the minimum of 44; two lines give 60.5.
    size_t lines = std::max<size_t>(1, wrap_text(batch.font(), text, w - 2 * pad, px).size());
    float h = std::max(44 * k, static_cast<float>(lines) * px * 1.35f + 2 * pad);
    PixelRect band{area.x + 8 * k, y, w, h};
    batch.rect(band, back, 6 * k, 2 * k);
    batch.text_box(text, {band.x + pad, band.y, band.w - 2 * pad, band.h}, px, palette::kInk, -1);
    bands_.push_back(band);
    y += h + 6 * k;
  }
}

bool PlayerNotices::click(float x, float y) {
  // Bounded by both lists, because notices may have run out since the bands were drawn.
  for (size_t i = 0; i < bands_.size() && i < shown_.size(); ++i) {
    if (!bands_[i].contains(x, y)) continue;
    shown_.erase(shown_.begin() + static_cast<long>(i));
    // The band goes with its notice, so the indices still match for a second click before the next
    // draw.
    bands_.erase(bands_.begin() + static_cast<long>(i));
    return true;
  }
  return false;
}

}  // namespace rr::app
