/*
 * Builds the train, track, pickup, prop and unit-shape meshes out of a few primitives, each call
 * returning a new MeshData. Boxes are given by centre and half extents, and cylinders lie along x
 * unless rotated. Larger models reuse smaller ones by moving or turning their vertices: the train
 * takes the locomotive and wagons, the missile pickup takes the missile. Props are modelled
 * standing near y = 0, while the unit box, wall, sphere, cylinder and ground are centred on the
 * origin. Parts laid on a surface stand slightly proud of it, so that the two do not flicker
 * against each other.
 */
#include "app/render/prop_models.hpp"

#include <cmath>

namespace rr::app {

namespace {
const Color kDark{0.1f, 0.1f, 0.11f, 1};
const Color kSteel{0.55f, 0.56f, 0.58f, 1};
const Color kRust{0.45f, 0.25f, 0.15f, 1};
const Color kWindow{0.15f, 0.2f, 0.26f, 1};
const Color kRed{0.85f, 0.1f, 0.08f, 1};
const Color kWhite{0.95f, 0.95f, 0.95f, 1};
const Color kYellow{1.0f, 0.8f, 0.1f, 1};

// Each bogie is a frame with four wheels. The wheels' x of 0.72 is the same as that of the rails
// in build_rails, so the two must change together.
void bogies(MeshData& m, float z_front, float z_back) {
  for (float z : {z_front, z_back}) {
    m.box({0, 0.55f, z}, {1.2f, 0.25f, 1.4f}, kDark);
    for (float dz : {-0.8f, 0.8f})
      for (float x : {-0.72f, 0.72f}) m.cylinder({x, 0.45f, z + dz}, 0.42f, 0.08f, 8, kSteel);
  }
}
}  // namespace

// The front faces +z, and build_train hangs the wagons on behind at negative z.
MeshData build_locomotive() {
  MeshData m;
  bogies(m, 4.0f, -4.0f);
  m.box({0, 1.0f, 0}, {1.45f, 0.2f, 7.0f}, kDark);          // frame
  m.box({0, 2.2f, 1.0f}, {1.3f, 1.0f, 5.0f}, kPaint);       // hood
  m.box({0, 2.7f, -4.6f}, {1.45f, 1.5f, 1.6f}, kPaint);     // cab
  m.box({0, 4.3f, -4.6f}, {1.55f, 0.12f, 1.8f}, kDark);     // cab roof
  m.box({0, 3.1f, -2.98f}, {1.1f, 0.45f, 0.02f}, kWindow);  // cab front window
  for (float x : {-1.46f, 1.46f}) m.box({x, 3.1f, -4.6f}, {0.02f, 0.45f, 0.9f}, kWindow);
  m.box({0, 1.7f, 0}, {1.47f, 0.18f, 6.5f}, kYellow);                    // stripe
  m.box({0, 2.8f, 6.02f}, {0.35f, 0.2f, 0.03f}, Color{1, 1, 0.85f, 1});  // headlight
  m.box({0, 1.3f, 7.1f}, {1.4f, 0.25f, 0.15f}, kRed);                    // buffer beam
  // A cylinder lies along x, so a quarter turn about z stands it upright.
  m.cylinder({0, 3.4f, 3.5f}, 0.25f, 0.25f, 6, kDark, Quat::axis_angle({0, 0, 1}, 90));  // stack
  m.wedge({0, 1.0f, 6.5f}, {1.2f, 0, 0.5f}, 0.7f, 0.2f, kDark);  // cowcatcher
  return m;
}

MeshData build_wagon(int variant) {
  MeshData m;
  bogies(m, 4.0f, -4.0f);
  m.box({0, 1.0f, 0}, {1.4f, 0.2f, 6.0f}, kDark);
  // Variants repeat every three: 4 gives the tank wagon, like 1. A negative remainder falls to the
  // default.
  switch (variant % 3) {
    case 0:  // boxcar
      m.box({0, 2.5f, 0}, {1.45f, 1.3f, 5.9f}, kRust);
      m.box({0, 3.85f, 0}, {1.5f, 0.06f, 6.0f}, kDark);
      for (float x : {-1.46f, 1.46f}) m.box({x, 2.4f, 0}, {0.02f, 1.0f, 1.0f}, shade(kRust, 0.7f));
      break;
    case 1:  // tank wagon
      m.cylinder({0, 2.4f, 0}, 1.3f, 5.4f, 12, Color{0.2f, 0.22f, 0.25f, 1},
                 Quat::axis_angle({0, 1, 0}, 90));
      m.box({0, 3.75f, 0}, {0.4f, 0.12f, 0.4f}, kDark);
      break;
    default:  // flat wagon with a container
      m.box({0, 2.55f, 0}, {1.25f, 1.3f, 5.5f}, Color{0.1f, 0.35f, 0.6f, 1});
      for (float z = -5.0f; z <= 5.01f; z += 1.0f)
        for (float x : {-1.26f, 1.26f}) m.box({x, 2.55f, z}, {0.02f, 1.2f, 0.05f}, kDark);
      break;
  }
  return m;
}

MeshData build_train(int wagons) {
  MeshData m = build_locomotive();
  // The locomotive's frame ends at -7.0 and a wagon's is 6.0 to each side of its centre, so a
  // first centre at -13.4 leaves a gap of 0.4, which the coupling at -7.2 spans. Later wagons
  // follow 12.6 apart, 0.6 more than a frame's length.
  float z = -7.2f - 6.2f;
  for (int i = 0; i < wagons; ++i, z -= 12.6f) {
    MeshData w = build_wagon(i);
    // Moving the vertices along z leaves their normals valid, so these need no change.
    for (Vertex& v : w.vertices) v.pz += z;
    m.append(w);
    m.box({0, 1.2f, z + 6.2f}, {0.2f, 0.15f, 0.3f}, kDark);  // coupling
  }
  return m;
}

MeshData build_rails(float length, Detail detail) {
  MeshData m;
  float hl = length * 0.5f;
  const Color wood{0.32f, 0.22f, 0.14f, 1}, ballast{0.35f, 0.33f, 0.3f, 1};
  // A box lying on what is under it: no bottom face, which nothing ever sees.
  auto lying = [&](const Vec3& c, const Vec3& h, const Color& color) {
    Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    auto p = [&](float sx, float sy, float sz) { return c + Vec3{sx * h.x, sy * h.y, sz * h.z}; };
    Color side = shade(color, 0.92f);
    m.quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), X, side);
    m.quad(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), -X, side);
    m.quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), Y, color);
    m.quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), Z, color);
    m.quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), -Z, color);
  };
  // The rails' lower edge is 0.22 - 0.08 = 0.14, exactly the top of the sleepers and of the far
  // band.
  for (float x : {-0.72f, 0.72f}) lying({x, 0.22f, 0}, {0.05f, 0.08f, hl}, kSteel);
  // A sleeper fills 0.26 of every 0.9, so the far band is coloured about 29% wood. For a length of
  // 100 that one box replaces 111 sleepers.
  constexpr float kPitch = 0.9f, kSleeper = 0.26f;
  if (detail == Detail::Far) {
    // The sleepers as one low band in their blend with the ballast between them.
    lying({0, 0.07f, 0}, {1.25f, 0.07f, hl}, mix(ballast, wood, kSleeper / kPitch));
  } else {
    for (float z = -hl + 0.3f; z < hl; z += kPitch)
      lying({0, 0.07f, z}, {1.25f, 0.07f, kSleeper * 0.5f}, wood);
  }
  lying({0, 0.01f, 0}, {1.7f, 0.01f, hl}, ballast);
  return m;
}

MeshData build_health_pickup() {
  MeshData m;
  m.box({0, 0.9f, 0}, {0.55f, 0.55f, 0.55f}, kWhite);
  // Two crossed bars make the red cross on each of the four sides, and one more lies on top; the
  // underside has none. The bars' centres are at 0.56 with half depth 0.01, so they start right on
  // the box's face at 0.55.
  for (float s : {-1.f, 1.f}) {
    m.box({0, 0.9f, s * 0.56f}, {0.38f, 0.12f, 0.01f}, kRed);
    m.box({0, 0.9f, s * 0.56f}, {0.12f, 0.38f, 0.01f}, kRed);
    m.box({s * 0.56f, 0.9f, 0}, {0.01f, 0.12f, 0.38f}, kRed);
    m.box({s * 0.56f, 0.9f, 0}, {0.01f, 0.38f, 0.12f}, kRed);
  }
  m.box({0, 1.46f, 0}, {0.38f, 0.01f, 0.12f}, kRed);
  m.box({0, 1.46f, 0}, {0.12f, 0.01f, 0.38f}, kRed);
  return m;
}

MeshData build_missile() {
  MeshData m;
  Quat along_z = Quat::axis_angle({0, 1, 0}, 90);
  m.cylinder({0, 0, -0.1f}, 0.09f, 0.45f, 8, Color{0.8f, 0.8f, 0.78f, 1}, along_z);
  MeshData nose;
  nose.frustum({0, 0, 0}, 0.09f, 0.0f, 0.25f, 8, kRed);
  // The nose is built along +y, then turned and moved to 0.35, where the body ends (-0.1 + 0.45).
  // Normals are turned but not moved, being directions.
  Quat tip = Quat::axis_angle({1, 0, 0}, 90);  // +y onto +z
  for (Vertex& v : nose.vertices) {
    Vec3 p = tip * Vec3{v.px, v.py, v.pz}, n = tip * Vec3{v.nx, v.ny, v.nz};
    v.px = p.x, v.py = p.y, v.pz = p.z + 0.35f, v.nx = n.x, v.ny = n.y, v.nz = n.z;
  }
  m.append(nose);
  m.box({0, 0, -0.48f}, {0.22f, 0.015f, 0.08f}, kDark);
  m.box({0, 0, -0.48f}, {0.015f, 0.22f, 0.08f}, kDark);
  return m;
}

MeshData build_missile_pickup() {
  MeshData m;
  m.frustum({0, 0.05f, 0}, 0.75f, 0.7f, 0.12f, 12, kYellow);
  MeshData missile = build_missile();
  // Minus 60 degrees about x lifts the +z nose to point 60 degrees above the horizontal.
  Quat tilt = Quat::axis_angle({1, 0, 0}, -60);
  for (float x : {-0.22f, 0.22f}) {
    // Each vertex is taken by value, so the second missile starts from the untouched model. The
    // scale of 1.3 applies to positions alone, keeping the normals at their length.
    for (Vertex v : missile.vertices) {
      Vec3 p = tilt * Vec3{v.px, v.py, v.pz} * 1.3f, n = tilt * Vec3{v.nx, v.ny, v.nz};
      v.px = p.x + x, v.py = p.y + 1.0f, v.pz = p.z, v.nx = n.x, v.ny = n.y, v.nz = n.z;
      m.vertices.push_back(v);
    }
  }
  return m;
}

MeshData build_weapon_pickup() {
  MeshData m;
  m.box({0, 0.8f, 0}, {0.6f, 0.35f, 0.45f}, Color{0.2f, 0.35f, 0.2f, 1});
  m.box({0, 1.16f, 0}, {0.62f, 0.02f, 0.47f}, kYellow);
  return m;
}

MeshData build_checkpoint_gate() {
  MeshData m;
  // The clear width is 5.96 between the posts and 5.5 between their feet. The posts reach 4.4,
  // into the beam that starts at 4.25, so no gap shows.
  for (float x : {-3.2f, 3.2f}) {
    m.box({x, 0.15f, 0}, {0.45f, 0.15f, 0.45f}, kDark);
    m.box({x, 2.3f, 0}, {0.22f, 2.1f, 0.22f}, kPaint);
  }
  m.box({0, 4.5f, 0}, {3.45f, 0.25f, 0.25f}, kPaint);
  // The bound is a little over 2.6 so that rounding in the repeated additions cannot drop the
  // fifth panel.
  for (float x = -2.6f; x <= 2.61f; x += 1.3f)
    m.box({x, 4.5f, 0.26f}, {0.3f, 0.12f, 0.01f}, kWhite);
  return m;
}

MeshData build_container(Detail detail) {
  MeshData m;
  m.box({0, 1.3f, 0}, {1.22f, 1.3f, 3.0f}, kPaint);
  // Far containers stay a plain box; near ones add ten ribs to each long side, 0.02 outside the
  // wall.
  if (detail == Detail::Far) return m;
  // Ribs down both long sides, each one face standing off the side.
  for (float z = -2.7f; z <= 2.71f; z += 0.6f)
    for (float x : {-1.24f, 1.24f})
      m.quad({x, 0.05f, z - 0.06f}, {x, 0.05f, z + 0.06f}, {x, 2.55f, z + 0.06f},
             {x, 2.55f, z - 0.06f}, {x, 0, 0}, shade(kPaint, 0.75f));
  return m;
}

MeshData build_crate() {
  MeshData m;
  Color wood{0.6f, 0.42f, 0.22f, 1};
  m.box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, wood);
  for (float s : {-1.f, 1.f}) {
    m.box({0, 0.5f, s * 0.51f}, {0.5f, 0.08f, 0.01f}, shade(wood, 0.7f));
    m.box({s * 0.51f, 0.5f, 0}, {0.01f, 0.08f, 0.5f}, shade(wood, 0.7f));
  }
  return m;
}

MeshData build_barrel() {
  MeshData m;
  m.frustum({0, 0, 0}, 0.35f, 0.35f, 1.0f, 10, kPaint);
  // The hoops have a radius 0.01 larger than the barrel's, or they would be hidden inside it.
  m.frustum({0, 0.3f, 0}, 0.36f, 0.36f, 0.05f, 10, kDark);
  m.frustum({0, 0.7f, 0}, 0.36f, 0.36f, 0.05f, 10, kDark);
  return m;
}

MeshData build_lamp() {
  MeshData m;
  m.frustum({0, 0, 0}, 0.15f, 0.1f, 7.0f, 6, kSteel);
  // The arm runs from x -0.2 to 1.4, so it passes through the pole's top and carries the light at
  // its far end.
  m.box({0.6f, 7.0f, 0}, {0.8f, 0.08f, 0.1f}, kSteel);
  m.box({1.2f, 6.9f, 0}, {0.25f, 0.05f, 0.15f}, Color{1, 0.95f, 0.7f, 1});
  return m;
}

// Each side is exactly 1 long, so scaling by a size gives that size directly; the other unit
// shapes depend on the same rule.
MeshData build_unit_box() {
  MeshData m;
  m.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, kPaint);
  return m;
}

MeshData build_unit_ramp() {
  MeshData m;
  m.wedge({0, 0, 0}, {0.5f, 0, 0.5f}, 0.0f, 1.0f, kPaint);
  return m;
}

MeshData build_unit_wall() {
  MeshData m;
  m.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, kPaint);
  // The stripe juts 0.02 past the unit sides and is scaled with the wall: at a height of 4 it is
  // 0.12 thick.
  m.box({0, 0.5f, 0}, {0.52f, 0.015f, 0.52f}, Color{0.9f, 0.75f, 0.1f, 1});  // coping stripe
  return m;
}

MeshData build_unit_sphere() {
  MeshData m;
  m.sphere({0, 0, 0}, 0.5f, 6, 10, kPaint);
  return m;
}

MeshData build_unit_cylinder() {
  MeshData m;
  // A frustum starts at its base, so the base goes to -0.5 to centre a height of 1.
  m.frustum({0, -0.5f, 0}, 0.5f, 0.5f, 1.0f, 12, kPaint);
  return m;
}

MeshData build_ground() {
  MeshData m;
  // Centred like the unit box, so the ground's upper face lies half its height above its position.
  m.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, kPaint);
  return m;
}

}  // namespace rr::app
