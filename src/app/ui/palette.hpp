// The front end's colours, one set for every screen it draws: the screens' panels and buttons,
// the match's overlay, the ad cards, the settings screen and the notices. A screen picks its
// colours here rather than mixing its own, so that the game looks like one game.
#pragma once

#include "platform/engine/ui.hpp"

namespace rr::app::palette {

// Surfaces, darkest first.
inline constexpr Color kBackdrop{0.02f, 0.03f, 0.05f, 1};  // behind a modal panel, under cards
inline constexpr Color kPanel{0.11f, 0.13f, 0.18f, 1};
inline constexpr Color kPanelRaised{0.16f, 0.2f, 0.3f, 1};  // a card or a selected row on a panel
inline constexpr Color kTrack{0.05f, 0.05f, 0.06f, 0.6f};   // the empty part of a bar or slider
inline constexpr Color kShadow{0, 0, 0, 0.55f};

// Controls.
inline constexpr Color kButton{0.16f, 0.45f, 0.85f, 1};
inline constexpr Color kAccent{0.98f, 0.75f, 0.15f, 1};  // focus, headings, money, the player
inline constexpr Color kKnob{0.95f, 0.95f, 0.95f, 1};
inline constexpr Color kOff{0.5f, 0.5f, 0.5f, 1};  // what cannot be used now

// Texts.
inline constexpr Color kInk{0.95f, 0.96f, 0.98f, 1};
inline constexpr Color kInkDim{0.65f, 0.7f, 0.78f, 1};
inline constexpr Color kInkDark{0.1f, 0.1f, 0.12f, 1};   // on a light surface
inline constexpr Color kInkWarm{1.0f, 0.88f, 0.82f, 1};  // on a warning's band

// Meanings.
inline constexpr Color kGood{0.3f, 0.9f, 0.4f, 1};      // health, a pickup, something ready
inline constexpr Color kCaution{1.0f, 0.8f, 0.2f, 1};   // half health, a hit's number
inline constexpr Color kDanger{1.0f, 0.3f, 0.2f, 1};    // low health, a warning, no ammunition
inline constexpr Color kAlarm{0.45f, 0.06f, 0.04f, 1};  // the band behind a warning's text
inline constexpr Color kNoticeBand{0.5f, 0.32f, 0.02f, 0.94f};  // a notice about saved progress
inline constexpr Color kNoticeGoodBand{0.06f, 0.36f, 0.14f, 0.94f};  // ... that says all is well

// The match's things, on the radar and over the cars.
inline constexpr Color kRival{0.95f, 0.25f, 0.2f, 1};
inline constexpr Color kMissile{1.0f, 0.6f, 0.15f, 1};
inline constexpr Color kCheckpoint{0.25f, 0.85f, 1.0f, 1};
inline constexpr Color kTrain{0.85f, 0.5f, 0.95f, 1};
inline constexpr Color kRail{0.55f, 0.42f, 0.3f, 0.9f};   // a track on the radar
inline constexpr Color kBlock{0.62f, 0.6f, 0.58f, 0.9f};  // a wall or container on the radar
inline constexpr Color kFlash{1, 1, 1, 1};                // a car just hit, a hit marker
inline constexpr Color kGlow{1.0f, 0.95f, 0.8f, 1};       // a missile's flare

// `c` at alpha `a`.
constexpr Color with_alpha(const Color& c, float a) {
  return {c.r, c.g, c.b, a};
}

}  // namespace rr::app::palette
