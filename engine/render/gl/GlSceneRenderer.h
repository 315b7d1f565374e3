#pragma once
// GlSceneRenderer: draws the 3D scene through its camera (the enabled one of lowest depth): every
// enabled MeshRenderer with its material's main colour, lit by one directional light and the scene's
// ambient light, fogged by RenderSettings; every SpriteRenderer as a camera-facing quad; every live
// particle of a ParticleSystem as a camera-facing soft disc that fades and shrinks with age; every
// TrailRenderer as a ribbon of camera-facing quads, one per segment. Sprites, particles and trails
// share one instanced call (sorted far to near, by sorting order first). Materials
// whose shader is "Skybox" draw behind everything (after the solid shapes, where they left room), unlit and unfogged; "Unlit" ones ignore the light;
// see-through ones (alpha below 1) draw after the solid ones without writing depth.
// Instances are sorted by pass and shape (solid ones near to far within a shape), and each run of
// one shape draws in one instanced call; only see-through passes blend.
// GL objects are made by Create, at start; Draw allocates nothing once its buffers are warm.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/gl/GlPrimitiveMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStats.h"

namespace engine {
class ParticleSystem;
class Scene;
class SceneObject;
class TrailRenderer;
struct Color;
}  // namespace engine

namespace engine::gl {

class GlSceneRenderer {
public:
  static constexpr std::size_t MAX_INSTANCES = 8192;  // further instances are not drawn in a frame

  GlSceneRenderer() = default;
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;
  ~GlSceneRenderer();

  bool Create(std::string& error);  // false with the reason in `error`
  // Clears the viewport (pixels) to the camera's background and draws the scene into it.
  void Draw(const Scene& scene, int width, int height, GlStats& stats);

private:
    // The sky draws after the solid shapes, where they left the far depth: a software renderer then
  // shades each pixel of the sky once, not under everything.
  enum class Pass : std::uint8_t { OPAQUE, SKY, TRANSLUCENT, SPRITES };
  struct Instance {
    Pass pass = Pass::OPAQUE;
    std::uint8_t shape = 0;
    int order = 0;       // sprites: sorting order
    float depth = 0.0f;  // distance along the camera's view: sprites far first, solid shapes near first
    float data[GlPrimitiveMeshes::INSTANCE_FLOATS] = {};
  };

  void Collect(const SceneObject& object);
  Instance* AddBillboard(const Vector3& position, int order, float mode, const Quaternion& facing, float width, float height,
                         const Color& color);
  Quaternion CameraFacing() const;
  float DepthOf(const Vector3& position) const;  // world units along the camera's view
  void AddParticles(const ParticleSystem& particles);
  void AddTrail(const TrailRenderer& trail);

  // One shader source, two programs: the solid one (solid shapes and the sky) never discards, so
  // that a software renderer may test depth before shading and skip hidden fragments; the shaped
  // one (see-through shapes, sprites, particles, trails) cuts discs and stars out of its quads.
  struct Variant {
    GlProgram program;
    GLint viewProjection = -1;
    GLint cameraPosition = -1;
    GLint lightDirection = -1;
    GLint ambient = -1;
    GLint fogColor = -1;
    GLint fogRange = -1;
  };
  static bool BuildVariant(Variant& variant, const char* defines, std::string& error);

  Variant m_solid;
  Variant m_shaped;
  GlPrimitiveMeshes m_meshes;
  GLuint m_instanceBuffer = 0;
  std::vector<Instance> m_instances;  // this frame's; capacity MAX_INSTANCES, reserved at start
  std::vector<float> m_upload;        // the sorted instance data, as uploaded
  // The camera pose of the frame being collected (sprites face it).
  float m_cameraRotation[4] = {0, 0, 0, 1};
  float m_cameraPos[3] = {0, 0, 0};
  float m_cameraForward[3] = {0, 0, 1};
  Vector3 m_cameraRight = Vector3::Right();
  Vector3 m_cameraUp = Vector3::Up();
};

}  // namespace engine::gl
