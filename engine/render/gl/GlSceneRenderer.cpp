/*
 * Turns a scene into one sorted list of instances and draws it in batches. Draw picks the camera,
 * caches its pose for the helpers, lets Collect walk the object tree and fill m_instances, sorts
 * that list by pass and shape, copies it to the instance buffer and issues one instanced draw per
 * run of equal pass and shape. Two variants of one program share the work: the solid one for
 * opaque shapes and the sky, the shaped one with blending for the rest. Create must have succeeded
 * before Draw.
 */
#include "engine/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::gl {

namespace {
// Instance modes (the w of the position attribute).
constexpr float MODE_LIT = 0.0f;
// The fragment shader compares modes with thresholds halfway between them: below 0.5 is lit, below
// 1.5 fogged, above 2.5 a disc and above 3.5 the starfield. A new value has to fit this order.
constexpr float MODE_UNLIT = 1.0f;
constexpr float MODE_UNLIT_UNFOGGED = 2.0f;
constexpr float MODE_DISC = 3.0f;       // sprites: unlit, unfogged, shaped
constexpr float MODE_STARFIELD = 4.0f;

// Towards the sun: from above, slightly from the right and behind the camera.
constexpr float LIGHT_DIRECTION[3] = {0.35f, 0.85f, -0.4f};
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
constexpr float RADIANS_TO_DEGREES = 180.0f / 3.14159265358979f;
constexpr float PARTICLE_END_SIZE = 0.4f;  // of the start size, at the end of a particle's life

// Rotate turns a vector by a quaternion without building a matrix and needs it to have unit
// length. Normals are divided by the scale so that they stay perpendicular to a stretched surface;
// the floor of 0.0001 avoids a division by zero on a flattened shape.
const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iPosition;  // world position, mode
layout(location = 3) in vec4 iRotation;  // world rotation (quaternion x, y, z, w)
layout(location = 4) in vec3 iScale;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec4 vColor;
out float vDistance;
out vec2 vShape;  // the unit quad's coordinates, 0..1 (sprite shapes)
flat out float vMode;
vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 world = iPosition.xyz + Rotate(iRotation, aPosition * iScale);
  vNormal = Rotate(iRotation, aNormal / max(abs(iScale), vec3(0.0001)));
  vColor = iColor;
  vMode = iPosition.w;
  vShape = aPosition.xy + vec2(0.5);
  vDistance = distance(world, uCameraPosition);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Lit colour is ambient plus up to 0.75 of sunlight, capped at 1.25: ambient 0.65 facing the sun
// would give 1.4 and is cut. Fog grows linearly, so a range of 50 to 150 gives 0.25 at distance
// 75. SOLID leaves out the cut-out shapes and the discard, which lets the GPU reject hidden
// fragments before shading them.
const char* const FRAGMENT_SHADER = R"(
in vec3 vNormal;
in vec4 vColor;
in float vDistance;
in vec2 vShape;
flat in float vMode;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFogRange;  // start, end, 1 when the fog is on
out vec4 fragColor;
void main() {
  vec3 rgb = vColor.rgb;
  if (vMode < 0.5) {
    float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
    rgb *= min(uAmbient + vec3(0.75 * diffuse), vec3(1.25));
  }
  if (vMode < 1.5) {
    float fog = uFogRange.z * clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor.rgb, fog);
  }
  float alpha = vColor.a;
#ifndef SOLID
  if (vMode > 3.5) {
    // A fixed scatter of points: one in about a third of the cells of a grid, off its centre.
    vec2 cells = vec2(40.0, 11.0);
    vec2 cell = floor(vShape * cells);
    float h = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    vec2 offset = vec2(fract(h * 7.1), fract(h * 3.7)) - vec2(0.5);
    float d = length(fract(vShape * cells) - vec2(0.5) - offset * 0.5);
    alpha *= step(0.66, h) * (1.0 - smoothstep(0.1, 0.2, d));
  } else if (vMode > 2.5) {
    alpha *= 1.0 - smoothstep(0.45, 0.5, length(vShape - vec2(0.5)));
  }
  if (alpha <= 0.0) discard;
#endif
  fragColor = vec4(rgb, alpha);
}
)";

// The order of the 15 floats has to match the offsets in GlPrimitiveMeshes::BindInstances and the
// shader's locations 2 to 5.
void Fill(float* data, const Vector3& position, float mode, const Quaternion& rotation, const Vector3& scale, const Color& color) {
  const float values[GlPrimitiveMeshes::INSTANCE_FLOATS] = {position.x, position.y, position.z, mode,
                                                           rotation.x, rotation.y, rotation.z, rotation.w,
                                                           scale.x,    scale.y,    scale.z,    color.r,
                                                           color.g,    color.b,    color.a};
  std::copy(std::begin(values), std::end(values), data);
}

// Column-major view-projection of a camera looking along its rotation's +Z with +Y up.
void ViewProjection(const Transform& pose, const Camera& camera, float aspect, float out[16]) {
  const Vector3 eye = pose.Position();
  const Vector3 right = pose.Right();
  const Vector3 up = pose.Up();
  const Vector3 forward = pose.Forward();
  // The field of view is the vertical one: 60 degrees gives 1 / tan(30), about 1.73. The
  // horizontal scale follows from the aspect.
  const float f = 1.0f / std::tan(camera.m_fieldOfView * DEGREES_TO_RADIANS * 0.5f);
  const float n = camera.m_nearClip;
  const float far = camera.m_farClip;
  // Maps view depth to -1 at the near plane and 1 at the far one after the divide by w, which is
  // the view depth itself. With n = 1 and far = 3, a is 2 and b is -3: depth 1 gives (2 - 3) / 1 =
  // -1, depth 3 gives (6 - 3) / 3 = 1.
  const float a = (far + n) / (far - n);
  const float b = -2.0f * far * n / (far - n);
  // Rows of the view matrix: (right, -dot(right, eye)), (up, ...), (forward, ...).
  const float view[3][4] = {{right.x, right.y, right.z, -Vector3::Dot(right, eye)},
                            {up.x, up.y, up.z, -Vector3::Dot(up, eye)},
                            {forward.x, forward.y, forward.z, -Vector3::Dot(forward, eye)}};
  const float sx = f / aspect;
  for (int column = 0; column < 4; ++column) {
    out[column * 4 + 0] = sx * view[0][column];
    out[column * 4 + 1] = f * view[1][column];
    out[column * 4 + 2] = a * view[2][column] + (column == 3 ? b : 0.0f);
    out[column * 4 + 3] = view[2][column];
  }
}

// Walks depth first and carries the best camera so far. The lowest m_depth wins and a tie keeps
// the one met first; an inactive object rules out its whole subtree.
const Camera* FindCamera(const SceneObject& object, const Camera* best) {
  if (!object.ActiveSelf()) return best;
  for (const auto& component : object.Components()) {
    const auto* camera = dynamic_cast<const Camera*>(component.get());
    if (camera && camera->IsActiveAndEnabled() && (!best || camera->m_depth < best->m_depth)) best = camera;
  }
  for (const SceneObject* child : object.Children()) best = FindCamera(*child, best);
  return best;
}
}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
  if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
}

bool GlSceneRenderer::BuildVariant(Variant& variant, const char* defines, std::string& error) {
  if (!variant.program.Build(VERTEX_SHADER, FRAGMENT_SHADER, error, defines)) return false;
  variant.viewProjection = variant.program.Uniform("uViewProjection");
  variant.cameraPosition = variant.program.Uniform("uCameraPosition");
  variant.lightDirection = variant.program.Uniform("uLightDirection");
  variant.ambient = variant.program.Uniform("uAmbient");
  variant.fogColor = variant.program.Uniform("uFogColor");
  variant.fogRange = variant.program.Uniform("uFogRange");
  return true;
}

bool GlSceneRenderer::Create(std::string& error) {
  if (!BuildVariant(m_solid, "#define SOLID\n", error) || !BuildVariant(m_shaped, "", error)) return false;
  glGenBuffers(1, &m_instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
  // Storage for MAX_INSTANCES is allocated once, without data; Draw overwrites it from the start,
  // so Collect and AddBillboard must keep the list within that count.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MAX_INSTANCES * GlPrimitiveMeshes::INSTANCE_FLOATS * sizeof(float)),
               nullptr, GL_STREAM_DRAW);
  // The instance buffer must exist by now, since the shapes' vertex arrays record it.
  m_meshes.Create(m_instanceBuffer);
  m_instances.reserve(MAX_INSTANCES);
  m_upload.reserve(MAX_INSTANCES * GlPrimitiveMeshes::INSTANCE_FLOATS);
  return true;
}

// Adds the drawable components of the object, then those of its children. Skipping an inactive
// object or one marked for destruction skips its subtree too; once the list is full, further
// components are dropped.
void GlSceneRenderer::Collect(const SceneObject& object) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled() || m_instances.size() >= MAX_INSTANCES) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
      const Material* material = mesh->DrawnMaterial();
      if (!material) continue;
      const std::string& shader = material->Shader();
      Instance& instance = m_instances.emplace_back();
      const bool sky = shader == Material::SKYBOX_SHADER;
      const Color color = material->GetMainColor();
      // The sky test comes first, so a sky with alpha below 1 still goes to the sky pass and is
      // drawn unblended.
      instance.pass = sky ? Pass::SKY : color.a < 1.0f ? Pass::TRANSLUCENT : Pass::OPAQUE;
      instance.shape = static_cast<std::uint8_t>(mesh->m_mesh);
      const float mode = sky ? MODE_UNLIT_UNFOGGED : shader == Material::UNLIT_SHADER ? MODE_UNLIT : MODE_LIT;
      const Transform& pose = object.GetTransform();
      const Vector3 position = pose.Position();
      instance.depth = DepthOf(position);
      Fill(instance.data, position, mode, pose.Rotation(), pose.LossyScale(), color);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
      if (sprite->GetColor().a <= 0.0f) continue;
      const Transform& pose = object.GetTransform();
      const Vector3 scale = pose.LossyScale();
      const std::string& key = sprite->m_sprite;
      const float mode = key == SpriteRenderer::DISC_SPRITE        ? MODE_DISC
                         : key == SpriteRenderer::STARFIELD_SPRITE ? MODE_STARFIELD
                                                                   : MODE_UNLIT_UNFOGGED;
      // Sprites take the camera's rotation, not the object's; the object gives position and scale.
      AddBillboard(pose.Position(), sprite->m_sortingOrder, mode, CameraFacing(), sprite->m_size.x * scale.x,
                   sprite->m_size.y * scale.y, sprite->GetColor());
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
      AddParticles(*particles);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component.get())) {
      AddTrail(*trail);
    }
  }
  for (const SceneObject* child : object.Children()) Collect(*child);
}

// Distance along the camera's forward axis, negative behind it: from (0, 0, -10) looking along +Z,
// the point (3, 0, 5) has depth 15. It serves the sorting and is valid once Draw has cached the
// camera.
float GlSceneRenderer::DepthOf(const Vector3& position) const {
  return (position.x - m_cameraPos[0]) * m_cameraForward[0] + (position.y - m_cameraPos[1]) * m_cameraForward[1] +
         (position.z - m_cameraPos[2]) * m_cameraForward[2];
}

// The unit quad faces -Z, so giving it the camera's rotation turns it towards the viewer.
Quaternion GlSceneRenderer::CameraFacing() const {
  return {m_cameraRotation[0], m_cameraRotation[1], m_cameraRotation[2], m_cameraRotation[3]};
}

GlSceneRenderer::Instance* GlSceneRenderer::AddBillboard(const Vector3& position, int order, float mode, const Quaternion& facing,
                                                         float width, float height, const Color& color) {
  // The particle and trail loops stop on null, as the list stays full for the rest of the frame.
  if (m_instances.size() >= MAX_INSTANCES) return nullptr;
  Instance& instance = m_instances.emplace_back();
  instance.pass = Pass::SPRITES;
  instance.shape = static_cast<std::uint8_t>(PrimitiveMesh::QUAD);
  instance.order = order;
  instance.depth = DepthOf(position);
  Fill(instance.data, position, mode, facing, {width, height, 1.0f}, color);
  return &instance;
}

void GlSceneRenderer::AddParticles(const ParticleSystem& particles) {
  const float lifetime = particles.StartLifetime();
  if (lifetime <= 0.0f || particles.StartSize() <= 0.0f) return;
  const Color& start = particles.StartColor();
  const Quaternion facing = CameraFacing();
  const Vector3 origin = particles.GetTransform().Position();
  for (const ParticleSystem::Particle& particle : particles.Particles()) {
    const float left = std::clamp(1.0f - particle.age / lifetime, 0.0f, 1.0f);  // share of its life still to come
    // Halfway through its life left is 0.5, so a particle of start size 2 has shrunk to 2 * (0.4 +
    // 0.6 * 0.5) = 1.4 and its alpha is halved.
    const float size = particles.StartSize() * (PARTICLE_END_SIZE + (1.0f - PARTICLE_END_SIZE) * left);
    if (!AddBillboard(origin + particle.position, 0, MODE_DISC, facing, size, size, {start.r, start.g, start.b, start.a * left})) return;
  }
}

void GlSceneRenderer::AddTrail(const TrailRenderer& trail) {
  const int points = trail.PositionCount();
  const Vector3 head = trail.GetTransform().Position();
  // While emitting, the ribbon runs on from the last recorded point to the object itself, unless
  // the object is still at that point and the extra segment would have no length.
  const bool toHead = trail.Emitting() && points > 0 && !(trail.GetPosition(points - 1) == head);
  const int ends = points + (toHead ? 1 : 0);  // the points the ribbon runs through
  if (ends < 2) return;
  const Color& color = trail.GetColor();
  const Quaternion facing = CameraFacing();
  for (int i = 0; i + 1 < ends; ++i) {
    const Vector3 from = trail.GetPosition(i);
    const Vector3 to = i + 1 < points ? trail.GetPosition(i + 1) : head;
    // Each segment is a quad in the camera's plane, turned to lie along the segment as seen.
    const Vector3 along = to - from;
    // Only the parts along the camera's right and up axes count; a segment seen end on has none
    // and is skipped.
    const float across = Vector3::Dot(along, m_cameraRight);
    const float up = Vector3::Dot(along, m_cameraUp);
    const float length = std::sqrt(across * across + up * up);
    if (length <= 0.0f) continue;
    // Taken at the segment's middle: 5 points make 4 segments at 0.125, 0.375, 0.625 and 0.875.
    // Width and alpha both follow it, so the oldest end is the faintest and comes closest to
    // EndWidth.
    const float newness = (static_cast<float>(i) + 0.5f) / static_cast<float>(ends - 1);  // 0 oldest, 1 newest
    const float width = trail.EndWidth() + (trail.StartWidth() - trail.EndWidth()) * newness;
    // The turn about the quad's own Z comes first, then the camera's rotation, so the quad's x
    // side, which holds the length, runs along the segment; one going straight up on screen gets
    // 90 degrees.
    const Quaternion turn = facing * Quaternion::AngleAxis(std::atan2(up, across) * RADIANS_TO_DEGREES, Vector3::Forward());
    // A little longer than the segment, so that neighbours overlap at the bends.
    if (!AddBillboard((from + to) * 0.5f, 0, MODE_UNLIT_UNFOGGED, turn, length + width * 0.5f, width,
                      {color.r, color.g, color.b, color.a * newness})) {
      return;
    }
  }
}

void GlSceneRenderer::Draw(const Scene& scene, int width, int height, GlStats& stats) {
  const Camera* camera = nullptr;
  for (const SceneObject* root : scene.Roots()) camera = FindCamera(*root, camera);
  const RenderSettings* settings = scene.GetSystem<RenderSettings>();
  const Color background = camera ? camera->m_backgroundColor : Color::Black();
  glViewport(0, 0, width, height);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stats.stateChanges += 2;
  // Without a camera the frame is still cleared, to black. A size of zero stops here too, before
  // the aspect ratio divides by the height.
  if (!camera || width <= 0 || height <= 0) return;

  const Transform& pose = camera->GetObject().GetTransform();
  const Vector3 eye = pose.Position();
  const Vector3 forward = pose.Forward();
  const Quaternion rotation = pose.Rotation();
  // Cached before Collect runs, because DepthOf, CameraFacing and AddTrail read these fields.
  m_cameraPos[0] = eye.x, m_cameraPos[1] = eye.y, m_cameraPos[2] = eye.z;
  m_cameraForward[0] = forward.x, m_cameraForward[1] = forward.y, m_cameraForward[2] = forward.z;
  m_cameraRight = pose.Right();
  m_cameraUp = pose.Up();
  m_cameraRotation[0] = rotation.x, m_cameraRotation[1] = rotation.y, m_cameraRotation[2] = rotation.z, m_cameraRotation[3] = rotation.w;

  m_instances.clear();
  for (const SceneObject* root : scene.Roots()) Collect(*root);
  // Equal pass and shape end up side by side, which makes the batches below long. Sprites go by
  // sorting order, then far before near so that nearer ones blend over farther ones: (order 0,
  // depth 20), (0, 5), (1, 30) is already in drawing order.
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
  m_upload.clear();
  // Same order as m_instances, so that an index into that list is also the instance's place in the
  // buffer.
  for (const Instance& instance : m_instances) m_upload.insert(m_upload.end(), std::begin(instance.data), std::end(instance.data));

  float viewProjection[16];
  ViewProjection(pose, *camera, static_cast<float>(width) / static_cast<float>(height), viewProjection);
  const float length = std::sqrt(LIGHT_DIRECTION[0] * LIGHT_DIRECTION[0] + LIGHT_DIRECTION[1] * LIGHT_DIRECTION[1] +
                                 LIGHT_DIRECTION[2] * LIGHT_DIRECTION[2]);
  const Color ambient = settings ? settings->m_ambientLight : Color{0.4f, 0.4f, 0.4f, 1.0f};
  const Color fog = settings ? settings->m_fogColor : background;
  // Uniforms belong to a program, so both variants get them. The solid one comes last and stays in
  // use, which solidProgram below relies on.
  for (const Variant* variant : {&m_shaped, &m_solid}) {
    glUseProgram(variant->program.Id());
    glUniformMatrix4fv(variant->viewProjection, 1, GL_FALSE, viewProjection);
    glUniform3f(variant->cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(variant->lightDirection, LIGHT_DIRECTION[0] / length, LIGHT_DIRECTION[1] / length, LIGHT_DIRECTION[2] / length);
    glUniform3f(variant->ambient, ambient.r + 0.25f, ambient.g + 0.25f, ambient.b + 0.25f);
    glUniform4f(variant->fogColor, fog.r, fog.g, fog.b, fog.a);
    glUniform3f(variant->fogRange, settings ? settings->m_fogStartDistance : 0.0f, settings ? settings->m_fogEndDistance : 1.0f,
                settings && settings->m_fog ? 1.0f : 0.0f);
    stats.stateChanges += 7;
  }
  if (m_instances.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_upload.size() * sizeof(float)), m_upload.data());
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  stats.stateChanges += 3;
  bool solidProgram = true;  // the solid variant is the one in use

  Pass currentPass = Pass::OPAQUE;
  bool first = true;
  // Draws a run at a time: 3 opaque cubes, 2 opaque spheres and 4 sprites give three draws,
  // starting at 0, 3 and 5. Sprites share the quad shape, so their whole pass is one draw, and
  // blending follows the instance order.
  for (std::size_t begin = 0; begin < m_instances.size();) {
    const Instance& head = m_instances[begin];
    std::size_t end = begin + 1;
    while (end < m_instances.size() && m_instances[end].pass == head.pass && m_instances[end].shape == head.shape) ++end;
    if (first || head.pass != currentPass) {
      // Only solid shapes write depth: the sky, see-through shapes and sprites are tested against it.
      if (first) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        stats.stateChanges += 2;
      }
      glDepthMask(head.pass == Pass::OPAQUE ? GL_TRUE : GL_FALSE);
      const bool solid = head.pass == Pass::OPAQUE || head.pass == Pass::SKY;
      if (first || solid != solidProgram) {
        // Solid fragments replace what is there: blending them would only read the frame back.
        if (solid) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
        if (solid != solidProgram) glUseProgram((solid ? m_solid : m_shaped).program.Id());
        stats.stateChanges += solid != solidProgram ? 2 : 1;
        solidProgram = solid;
      }
      stats.stateChanges += 1;
      currentPass = head.pass;
      first = false;
    }
    const GlPrimitiveMeshes::Shape& shape = m_meshes.Get(static_cast<PrimitiveMesh>(head.shape));
    glBindVertexArray(shape.vertexArray);
    // Shifts the instance attributes to the run's first entry; the instance buffer bound before
    // the loop must still be the GL_ARRAY_BUFFER.
    GlPrimitiveMeshes::BindInstances(begin);
    glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(shape.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(end - begin));
    stats.stateChanges += 2;
    stats.drawCalls += 1;
    stats.instances += static_cast<std::uint32_t>(end - begin);
    begin = end;
  }
  // glClear leaves the depth buffer untouched while its mask is off, so the mask is switched on
  // again for the next frame.
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);  // as the UI expects it
  glBindVertexArray(0);
}

}  // namespace engine::gl
