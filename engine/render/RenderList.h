#pragma once
// RenderList: what the 3D scene shows in a frame, collected in one walk of the scene and sorted in
// drawing order, for any renderer to draw: the view (the enabled camera of lowest depth, the light,
// the fog) and one instance per thing drawn: every enabled MeshRenderer with its material's main
// colour; every SpriteRenderer as a camera-facing quad; every live particle of a ParticleSystem as
// a camera-facing disc that fades and shrinks with age; every TrailRenderer as a ribbon of
// camera-facing quads, one per segment. The pass and the shading mode of each instance come from
// enums its material and sprite resolved when they were authored: no name is compared per frame.
// Instances are sorted by pass, then: solid ones by shape, near to far; sky and see-through ones by
// shape; sprites by sorting order, far to near. What lies wholly outside the view is left out.
// Building reuses the list's storage: it allocates
// nothing once warm (MAX_INSTANCES are reserved at the first build; further ones are left out).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class ParticleSystem;
class Scene;
class SceneObject;
class TrailRenderer;

class RenderList {
public:
  static constexpr std::size_t MAX_INSTANCES = 8192;

  // The sky draws after the solid shapes, where they left the far depth: a software renderer then
  // shades each pixel of the sky once, not under everything.
  enum class Pass : std::uint8_t { OPAQUE, SKY, TRANSLUCENT, SPRITES };
  enum class Mode : std::uint8_t {
    LIT,             // lit by the light and the ambient light, fogged
    UNLIT,           // its colour as it is, fogged
    UNLIT_UNFOGGED,  // the sky, sprites and trails
    DISC,            // unlit, unfogged, cut to a disc (particles, disc sprites)
    STARFIELD,       // unlit, unfogged, scattered points of light
    BLOB,            // unlit, fogged, a soft round blob fading out from the middle (shadows)
  };

  struct Instance {
    Pass pass = Pass::OPAQUE;
    Mode mode = Mode::LIT;
    PrimitiveMesh shape = PrimitiveMesh::CUBE;
    int order = 0;       // sprites: sorting order
    float depth = 0.0f;  // world units along the camera's view
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Color color;
  };

  struct View {
    bool hasCamera = false;  // without one, only the background is drawn
    Color background = Color::Black();
    Vector3 eye;
    Quaternion rotation;
    Vector3 right = Vector3::Right();
    Vector3 up = Vector3::Up();
    Vector3 forward = Vector3::Forward();
    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    bool fog = false;
  };

  // `aspect`: the width over the height of the view it is drawn in. With one (above 0), what lies
  // wholly outside the view's frustum is left out (it would draw no pixel); without, only what lies
  // wholly behind the near plane or beyond the far one.
  void Build(const Scene& scene, float aspect = 0.0f);

  const View& GetView() const { return m_view; }
  std::span<const Instance> Instances() const { return m_instances; }

private:
  void Collect(const SceneObject& object);
  Instance* Add(Pass pass, Mode mode, PrimitiveMesh shape, const Vector3& position, const Quaternion& rotation,
                const Vector3& scale, const Color& color);
  Instance* AddBillboard(const Vector3& position, int order, Mode mode, const Quaternion& facing, float width, float height,
                         const Color& color);
  float DepthOf(const Vector3& position) const;
  bool OutOfView(const Vector3& position, float radius) const;  // a sphere wholly outside the frustum
  void AddParticles(const ParticleSystem& particles);
  void AddTrail(const TrailRenderer& trail);

  View m_view;
  // The frustum's side planes as slopes of the view's tangents (0: not known), for OutOfView.
  float m_tanHalfWidth = 0.0f, m_tanHalfHeight = 0.0f;
  std::vector<Instance> m_instances;
};

}  // namespace engine
