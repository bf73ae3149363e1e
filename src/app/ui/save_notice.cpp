#include "app/ui/save_notice.hpp"

#include <algorithm>

#include "app/ui/ui_batch.hpp"
#include "platform/engine/preference_store.hpp"

namespace rr::app {

std::string save_notice_text(const PreferenceStore& prefs) {
  if (prefs.saving() != PreferenceStore::Saving::Waiting) return {};
  return "Progress is not being saved: " + prefs.problem() +
         ". It is kept until the game can save it.";
}

void draw_save_notice(const PreferenceStore& prefs, UiBatch& batch, int width, int height) {
  std::string text = save_notice_text(prefs);
  if (text.empty()) return;
  const float k = std::max(0.5f, static_cast<float>(height) / 720.0f);
  PixelRect band{8 * k, 8 * k, static_cast<float>(width) - 16 * k, 44 * k};
  batch.rect(band, Color{0.45f, 0.06f, 0.04f, 0.92f}, 6 * k, 2 * k);
  batch.text_box(text, PixelRect{band.x + 10 * k, band.y, band.w - 20 * k, band.h}, 15 * k,
                 Color{1, 1, 1, 1}, -1);
}

}  // namespace rr::app
