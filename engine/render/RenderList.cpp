/*
 * Turns the scene into a flat, sorted list of instances. Build first picks the camera and fills
 * the view, then Collect walks the objects and hands each drawable component down to Add, directly
 * or through AddBillboard, AddParticles and AddTrail. Add is the single gate into the list: it
 * applies the instance limit and the view test and records the depth that the final sort uses. The
 * view and its tangents must therefore be set before the walk starts.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr float RADIANS_TO_DEGREES = 180.0f / 3.14159265358979f;
constexpr float PARTICLE_END_SIZE = 0.4f;  // of the start size, at the end of a particle's life

// Walks the tree depth first, carrying the best camera so far. The strict comparison keeps the
// first one met when depths are equal, and an inactive object hides the cameras of its whole
// subtree.
const Camera* FindCamera(const SceneObject& object, const Camera* best) {
  if (!object.ActiveSelf()) return best;
  for (const auto& component : object.Components()) {
    const auto* camera = dynamic_cast<const Camera*>(component.get());
    if (camera && camera->IsActiveAndEnabled() && (!best || camera->m_depth < best->m_depth)) best = camera;
  }
  for (const SceneObject* child : object.Children()) best = FindCamera(*child, best);
  return best;
}

// PLAIN leaves the switch for the common return, which also serves a value outside the enum.
RenderList::Mode ModeOf(SpriteRenderer::Shape shape) {
  switch (shape) {
    case SpriteRenderer::Shape::DISC: return RenderList::Mode::DISC;
    case SpriteRenderer::Shape::STARFIELD: return RenderList::Mode::STARFIELD;
    case SpriteRenderer::Shape::PLAIN: break;
  }
  return RenderList::Mode::UNLIT_UNFOGGED;
}
}  // namespace

void RenderList::Build(const Scene& scene, float aspect) {
  // With this capacity and the limit in Add, emplace_back never reallocates, so the pointer Add
  // returns stays good while the list is being built.
  if (m_instances.capacity() < MAX_INSTANCES) m_instances.reserve(MAX_INSTANCES);
  m_instances.clear();
  const Camera* camera = nullptr;
  for (const SceneObject* root : scene.Roots()) camera = FindCamera(*root, camera);
  const RenderSettings* settings = scene.GetSystem<RenderSettings>();
  // Starts from the defaults so that nothing of the previous frame's view survives, even when the
  // lack of a camera ends the build early with an empty list.
  m_view = View{};
  m_view.background = camera ? camera->m_backgroundColor : Color::Black();
  if (!camera) return;
  m_view.hasCamera = true;
  const Transform& pose = camera->GetObject().GetTransform();
  m_view.eye = pose.Position();
  m_view.rotation = pose.Rotation();
  m_view.right = pose.Right();
  m_view.up = pose.Up();
  m_view.forward = pose.Forward();
  m_view.fieldOfView = camera->m_fieldOfView;
  m_view.nearClip = camera->m_nearClip;
  m_view.farClip = camera->m_farClip;
  if (settings) m_view.ambient = settings->m_ambientLight;
  // Without settings the fog is off, and its colour and distances only hold plain fallback values.
  m_view.fogColor = settings ? settings->m_fogColor : m_view.background;
  m_view.fogStart = settings ? settings->m_fogStartDistance : 0.0f;
  m_view.fogEnd = settings ? settings->m_fogEndDistance : 1.0f;
  m_view.fog = settings && settings->m_fog;
  constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
  // Half the vertical angle gives the slope of the top and bottom planes: 60 degrees gives tan 30
  // = 0.577, and an aspect of 2 makes the side slope 1.155. Without an aspect both are 0, which
  // OutOfView takes as unknown.
  m_tanHalfHeight = aspect > 0.0f ? std::tan(m_view.fieldOfView * DEGREES_TO_RADIANS * 0.5f) : 0.0f;
  m_tanHalfWidth = m_tanHalfHeight * aspect;

  for (const SceneObject* root : scene.Roots()) Collect(*root);
  // Sprites of order 0 at depths 5 and 9 and one of order 1 at depth 20 come out as 9, 5, 20: the
  // order outranks the depth, and within an order the far one is painted first. Instances that
  // compare equal end up in no fixed order, as std::sort is not stable.
  std::sort(m_instances.begin(), m_instances.end(), [](const Instance& a, const Instance& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.pass == Pass::SPRITES) {
      if (a.order != b.order) return a.order < b.order;
      return a.depth > b.depth;
    }
    if (a.shape != b.shape) return a.shape < b.shape;
    // Near first: what is hidden behind drawn shapes fails the depth test before it is shaded.
    return a.pass == Pass::OPAQUE && a.depth < b.depth;
  });
}

// The distance along the view direction, not the straight distance to the eye: from the origin
// looking along z, (3, 4, 10) has depth 10. It is negative behind the eye.
float RenderList::DepthOf(const Vector3& position) const {
  const Vector3& eye = m_view.eye;
  const Vector3& forward = m_view.forward;
  return (position.x - eye.x) * forward.x + (position.y - eye.y) * forward.y + (position.z - eye.z) * forward.z;
}

// Tests the bounding sphere against one plane at a time, so it errs towards keeping: a sphere near
// a corner of the frustum may pass although it lies outside.
bool RenderList::OutOfView(const Vector3& position, float radius) const {
  const Vector3 seen = position - m_view.eye;
  const float depth = Vector3::Dot(seen, m_view.forward);
  // With the near plane at 0.3 and radius 1, a centre at depth -0.8 is dropped, since its front
  // reaches only 0.2.
  if (depth + radius < m_view.nearClip || depth - radius > m_view.farClip) return true;
  if (m_tanHalfHeight <= 0.0f) return false;
  // A side plane through the eye, leaning out by the tangent: the sphere's centre beyond it by
  // more than its radius lies wholly outside.
  const auto beyond = [depth, radius](float across, float tangent) {
    // The root turns the radius, which is measured at right angles to the slanted plane, into a
    // distance across the view. With tangent 0.577, depth 10 and radius 1, the plane is at 5.77
    // and the margin is 1.155: a centre at 6.5 is kept, one at 7 is dropped.
    return (std::abs(across) - depth * tangent) > radius * std::sqrt(1.0f + tangent * tangent);
  };
  return beyond(Vector3::Dot(seen, m_view.right), m_tanHalfWidth) || beyond(Vector3::Dot(seen, m_view.up), m_tanHalfHeight);
}

RenderList::Instance* RenderList::Add(Pass pass, Mode mode, PrimitiveMesh shape, const Vector3& position,
                                      const Quaternion& rotation, const Vector3& scale, const Color& color) {
  // Returns nullptr both when the list is full and when the shape is out of view, so callers must
  // check before using the result.
  if (m_instances.size() >= MAX_INSTANCES) return nullptr;
  // Every primitive fits in the unit cube about its position, scaled: half its diagonal bounds it.
  const float radius = 0.5f * std::sqrt(scale.x * scale.x + scale.y * scale.y + scale.z * scale.z);
  if (OutOfView(position, radius)) return nullptr;
  Instance& instance = m_instances.emplace_back();
  instance.pass = pass;
  instance.mode = mode;
  instance.shape = shape;
  instance.depth = DepthOf(position);
  instance.position = position;
  instance.rotation = rotation;
  instance.scale = scale;
  instance.color = color;
  return &instance;
}

void RenderList::Collect(const SceneObject& object) {
  // Returning here skips the children too: an inactive or dying object takes its whole subtree out
  // of the frame.
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled() || m_instances.size() >= MAX_INSTANCES) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
      const Material* material = mesh->DrawnMaterial();
      if (!material) continue;
      const Material::ShaderKind shader = material->GetShaderKind();
      const bool sky = shader == Material::ShaderKind::SKYBOX;
      // The alpha picks the pass only for materials that are neither sky nor blob: an unlit colour
      // with alpha 0.5 goes to TRANSLUCENT but keeps the mode UNLIT.
      const Color color = material->GetMainColor();
      // A blob is see-through wherever it fades, whatever its colour's opacity.
      const Pass pass = sky ? Pass::SKY
                        : color.a < 1.0f || shader == Material::ShaderKind::BLOB ? Pass::TRANSLUCENT
                                                                                   : Pass::OPAQUE;
      const Mode mode = sky                                    ? Mode::UNLIT_UNFOGGED
                        : shader == Material::ShaderKind::UNLIT ? Mode::UNLIT
                        : shader == Material::ShaderKind::BLOB  ? Mode::BLOB
                                                                : Mode::LIT;
      const Transform& pose = object.GetTransform();
      Add(pass, mode, mesh->m_mesh, pose.Position(), pose.Rotation(), pose.LossyScale(), color);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
      // A fully transparent sprite would change no pixel, so it takes no place in the limited
      // list.
      if (sprite->GetColor().a <= 0.0f) continue;
      const Transform& pose = object.GetTransform();
      const Vector3 scale = pose.LossyScale();
      // The quad takes the camera's rotation, so it lies parallel to the image plane and the
      // object's own rotation has no effect. Only the x and y of the scale size it.
      AddBillboard(pose.Position(), sprite->m_sortingOrder, ModeOf(sprite->GetShape()), m_view.rotation, sprite->m_size.x * scale.x,
                   sprite->m_size.y * scale.y, sprite->GetColor());
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
      AddParticles(*particles);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component.get())) {
      AddTrail(*trail);
    }
  }
  for (const SceneObject* child : object.Children()) Collect(*child);
}

RenderList::Instance* RenderList::AddBillboard(const Vector3& position, int order, Mode mode, const Quaternion& facing, float width,
                                               float height, const Color& color) {
  // The unit z scale also counts in Add's bounding radius, which is thus at least 0.5: a small
  // quad is tested with a generous sphere, never with one too small.
  Instance* instance = Add(Pass::SPRITES, mode, PrimitiveMesh::QUAD, position, facing, {width, height, 1.0f}, color);
  if (instance) instance->order = order;
  return instance;
}

void RenderList::AddParticles(const ParticleSystem& particles) {
  const float lifetime = particles.StartLifetime();
  // Also guards the division by the lifetime below.
  if (lifetime <= 0.0f || particles.StartSize() <= 0.0f) return;
  const Color& start = particles.StartColor();
  // Particle positions are offsets from the system's position; its rotation and scale are not
  // applied to them here.
  const Vector3 origin = particles.GetTransform().Position();
  for (const ParticleSystem::Particle& particle : particles.Particles()) {
    const float left = std::clamp(1.0f - particle.age / lifetime, 0.0f, 1.0f);  // share of its life still to come
    // At age 1.5 of a lifetime of 2, `left` is 0.25: the size is 0.4 + 0.6 * 0.25 = 0.55 of the
    // start size, and the opacity a quarter of the start colour's.
    const float size = particles.StartSize() * (PARTICLE_END_SIZE + (1.0f - PARTICLE_END_SIZE) * left);
    if (m_instances.size() >= MAX_INSTANCES) return;
    AddBillboard(origin + particle.position, 0, Mode::DISC, m_view.rotation, size, size, {start.r, start.g, start.b, start.a * left});
  }
}

void RenderList::AddTrail(const TrailRenderer& trail) {
  const int points = trail.PositionCount();
  const Vector3 head = trail.GetTransform().Position();
  // While emitting, the ribbon is carried on from the last recorded point to where the object is
  // now. If the two coincide, the extra segment would have no length and is not added.
  const bool toHead = trail.Emitting() && points > 0 && !(trail.GetPosition(points - 1) == head);
  const int ends = points + (toHead ? 1 : 0);  // the points the ribbon runs through
  // One point makes no segment; this also keeps ends - 1 above zero for the division below.
  if (ends < 2) return;
  const Color& color = trail.GetColor();
  for (int i = 0; i + 1 < ends; ++i) {
    const Vector3 from = trail.GetPosition(i);
    const Vector3 to = i + 1 < points ? trail.GetPosition(i + 1) : head;
    // Each segment is a quad in the camera's plane, turned to lie along the segment as seen.
    const Vector3 along = to - from;
    // Only the part of the segment seen across the screen counts. One pointing straight along the
    // view has no length there and is skipped, as it gives no direction to turn the quad to.
    const float across = Vector3::Dot(along, m_view.right);
    const float up = Vector3::Dot(along, m_view.up);
    const float length = std::sqrt(across * across + up * up);
    if (length <= 0.0f) continue;
    // Taken at the middle of the segment: with 5 ends, the four segments get 0.125, 0.375, 0.625
    // and 0.875. Width and opacity both follow it, the width running from EndWidth at the old end
    // to StartWidth at the new one.
    const float newness = (static_cast<float>(i) + 0.5f) / static_cast<float>(ends - 1);  // 0 oldest, 1 newest
    const float width = trail.EndWidth() + (trail.StartWidth() - trail.EndWidth()) * newness;
    // A roll about the view axis, which keeps the quad in the camera's plane: across 1 and up 1
    // give 45 degrees.
    const Quaternion turn = m_view.rotation * Quaternion::AngleAxis(std::atan2(up, across) * RADIANS_TO_DEGREES, Vector3::Forward());
    // A little longer than the segment, so that neighbours overlap at the bends.
    if (m_instances.size() >= MAX_INSTANCES) return;
    // A segment of length 2 and width 0.4 becomes 2.2 long, 0.1 past each end. Order 0 mixes
    // trails with particles and order 0 sprites, by depth.
    AddBillboard((from + to) * 0.5f, 0, Mode::UNLIT_UNFOGGED, turn, length + width * 0.5f, width,
                 {color.r, color.g, color.b, color.a * newness});
  }
}

}  // namespace engine
