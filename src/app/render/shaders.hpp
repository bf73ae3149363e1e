// GLSL sources of the renderer's programs.
#pragma once

namespace rr::app::shaders {

// Shares shader text across the renderer as pointers to constant C strings, each needing exactly
// one definition in the program.
extern const char* const kMeshVertex;
// Without extern, a const pointer at namespace scope would have internal linkage and need an
// initializer here.
extern const char* const kMeshFragment;
extern const char* const kFloorVertex;
extern const char* const kFloorFragment;
extern const char* const kFloorFarFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rr::app::shaders
