/*
 * The notice's text steers everything here: while it is empty the strip has no height, the screens
 * keep the whole area and nothing is drawn. Otherwise a strip is cut from the top of the area, and
 * the band and its text are inset within it. Nothing is kept between calls, so layout and drawing
 * agree only when given the same store state, area and height.
 */
#include "app/ui/save_notice.hpp"

#include <algorithm>

#include "app/platform/web_page.hpp"
#include "app/ui/palette.hpp"
#include "app/ui/ui_batch.hpp"
#include "platform/engine/preference_store.hpp"

namespace rr::app {

namespace {

float notice_scale(int height) {
  return std::max(0.5f, static_cast<float>(height) / 720.0f);
}

}  // namespace

std::string save_notice_text(const PreferenceStore& prefs) {
  // A waiting store's own problem comes first; the page's storage is asked about only when the
  // store is not waiting.
  if (prefs.saving() != PreferenceStore::Saving::Waiting) {
    // In a page the store's file is in the page's memory; the browser's storage keeps it.
    std::string page = page_storage_problem();
    if (page.empty()) return {};
    return "Progress is not being saved: " + page +
           ". What you earn now is kept until the page closes.";
  }
  return "Progress is not being saved: " + prefs.problem() +
         (prefs.retrying() ? ". It is kept until the game can save it."
                           : ". What you earn now is kept until the game closes.");
}

PixelRect save_notice_strip(const PreferenceStore& prefs, const PixelRect& area, int height) {
  if (save_notice_text(prefs).empty()) return {area.x, area.y, area.w, 0};
  // Never more than a quarter of what the game has, so a tiny window still shows its screens.
  float h = std::min(60 * notice_scale(height), area.h * 0.25f);
  // In a window 720 tall, an area 720 high gives a strip of 60, and one 200 high gives 50.
  return {area.x, area.y, area.w, h};
}

PixelRect below_save_notice(const PreferenceStore& prefs, const PixelRect& area, int height) {
  PixelRect strip = save_notice_strip(prefs, area, height);
  return {area.x, area.y + strip.h, area.w, area.h - strip.h};
}

SaveNoticeLook save_notice_look(const PreferenceStore& prefs, const PixelRect& area, int height) {
  const float k = notice_scale(height);
  PixelRect strip = save_notice_strip(prefs, area, height);
  SaveNoticeLook look;
  // With no notice this height comes out negative, so the text must be checked first, as
  // draw_save_notice does.
  look.band = {strip.x + 8 * k, strip.y + 5 * k, strip.w - 16 * k, strip.h - 10 * k};
  look.text = {look.band.x + 10 * k, look.band.y + 2 * k, look.band.w - 20 * k,
               look.band.h - 4 * k};
  // The largest size only: text_box shrinks the text when the box is too small.
  look.px = 15 * k;
  return look;
}

void draw_save_notice(const PreferenceStore& prefs, UiBatch& batch, const PixelRect& area,
                      int height) {
  std::string text = save_notice_text(prefs);
  if (text.empty()) return;
  SaveNoticeLook look = save_notice_look(prefs, area, height);
  const float k = notice_scale(height);
  batch.rect(look.band, palette::with_alpha(palette::kAlarm, 0.92f), 6 * k, 2 * k);
  batch.text_box(text, look.text, look.px, palette::kInk, -1);
}

}  // namespace rr::app
