// Easing curves: t in [0, 1] to progress, each ending exactly at 1.
#pragma once

namespace rr {

enum class Ease { Default, Linear, ElasticOut, Spring, SineInOut, QuadOut };

float ease(Ease e, float t);

}  // namespace rr
