#include "engine/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>


namespace engine::gl {

namespace {
// An instance's mode goes to the shader as the w of its position attribute: RenderList::Mode's value.

// Towards the sun: from above, slightly from the right and behind the camera.
constexpr float LIGHT_DIRECTION[3] = {0.35f, 0.85f, -0.4f};
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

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
  if (vMode < 1.5 || vMode > 4.5) {
    float fog = uFogRange.z * clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor.rgb, fog);
  }
  float alpha = vColor.a;
#ifndef SOLID
  if (vMode > 4.5) {
    // Densest in the middle, gone at the rim, with no edge anywhere: a smooth fall-off of the
    // distance from the middle (1 at the centre, 0 at the quad's inscribed circle).
    float d = clamp(length(vShape - vec2(0.5)) * 2.0, 0.0, 1.0);
    float fade = 1.0 - d * d;
    alpha *= fade * fade;
  } else if (vMode > 3.5) {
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

void Fill(float* data, const RenderList::Instance& instance) {
  const Vector3& position = instance.position;
  const Quaternion& rotation = instance.rotation;
  const Vector3& scale = instance.scale;
  const Color& color = instance.color;
  const float values[GlPrimitiveMeshes::INSTANCE_FLOATS] = {position.x, position.y, position.z, static_cast<float>(instance.mode),
                                                           rotation.x, rotation.y, rotation.z, rotation.w,
                                                           scale.x,    scale.y,    scale.z,    color.r,
                                                           color.g,    color.b,    color.a};
  std::copy(std::begin(values), std::end(values), data);
}

// Whether the shape's scale keeps its triangles' winding: a mirrored (or flattened) instance would
// show its back faces where its front ones should be.
bool KeepsWinding(const RenderList::Instance& instance) {
  return instance.scale.x * instance.scale.y * instance.scale.z > 0.0f;
}

// The sky when it is a sphere of one colour that surrounds the eye wholly within the clip range:
// every pixel the solid shapes leave would be its colour, which the clear paints just as well
// without rasterising the sphere over the whole screen. Null for any other sky.
const RenderList::Instance* SkyOfTheClear(std::span<const RenderList::Instance> instances, const RenderList::View& view) {
  const auto sky = std::find_if(instances.begin(), instances.end(),
                                [](const RenderList::Instance& instance) { return instance.pass == RenderList::Pass::SKY; });
  if (sky == instances.end() || (sky + 1 != instances.end() && (sky + 1)->pass == RenderList::Pass::SKY)) return nullptr;
  if (sky->shape != PrimitiveMesh::SPHERE || sky->mode != RenderList::Mode::UNLIT_UNFOGGED || sky->color.a < 1.0f) return nullptr;
  constexpr float FACETS = 0.95f;  // the mesh's flat facets lie a little inside the unit sphere
  const float smallest = 0.5f * FACETS * std::min({std::fabs(sky->scale.x), std::fabs(sky->scale.y), std::fabs(sky->scale.z)});
  const float largest = 0.5f * std::max({std::fabs(sky->scale.x), std::fabs(sky->scale.y), std::fabs(sky->scale.z)});
  const float distance = (view.eye - sky->position).Magnitude();
  return distance + view.nearClip < smallest && distance + largest < view.farClip ? &*sky : nullptr;
}

// Column-major view-projection of a camera looking along its rotation's +Z with +Y up.
void ViewProjection(const RenderList::View& camera, float aspect, float out[16]) {
  const Vector3 eye = camera.eye;
  const Vector3 right = camera.right;
  const Vector3 up = camera.up;
  const Vector3 forward = camera.forward;
  const float f = 1.0f / std::tan(camera.fieldOfView * DEGREES_TO_RADIANS * 0.5f);
  const float n = camera.nearClip;
  const float far = camera.farClip;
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
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MAX_INSTANCES * GlPrimitiveMeshes::INSTANCE_FLOATS * sizeof(float)),
               nullptr, GL_STREAM_DRAW);
  m_meshes.Create(m_instanceBuffer);
  m_upload.reserve(MAX_INSTANCES * GlPrimitiveMeshes::INSTANCE_FLOATS);
  return true;
}

void GlSceneRenderer::Draw(const RenderList& list, int width, int height, GlState& gl, GlStats& stats) {
  const RenderList::View& view = list.GetView();
  const std::span<const RenderList::Instance> instances = list.Instances();
  const RenderList::Instance* clearSky = view.hasCamera ? SkyOfTheClear(instances, view) : nullptr;
  const Color background = clearSky ? clearSky->color : view.background;
  gl.Viewport(0, 0, width, height);
  gl.ClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.hasCamera || width <= 0 || height <= 0) return;

  const Vector3 eye = view.eye;
  m_upload.resize(instances.size() * GlPrimitiveMeshes::INSTANCE_FLOATS);
  for (std::size_t i = 0; i < instances.size(); ++i) Fill(&m_upload[i * GlPrimitiveMeshes::INSTANCE_FLOATS], instances[i]);

  float viewProjection[16];
  ViewProjection(view, static_cast<float>(width) / static_cast<float>(height), viewProjection);
  const float length = std::sqrt(LIGHT_DIRECTION[0] * LIGHT_DIRECTION[0] + LIGHT_DIRECTION[1] * LIGHT_DIRECTION[1] +
                                 LIGHT_DIRECTION[2] * LIGHT_DIRECTION[2]);
  const Color ambient = view.ambient;
  const Color fog = view.fogColor;
  for (const Variant* variant : {&m_shaped, &m_solid}) {
    gl.UseProgram(variant->program.Id());
    gl.UniformMatrix4(variant->viewProjection, viewProjection);
    gl.Uniform(variant->cameraPosition, eye.x, eye.y, eye.z);
    gl.Uniform(variant->lightDirection, LIGHT_DIRECTION[0] / length, LIGHT_DIRECTION[1] / length, LIGHT_DIRECTION[2] / length);
    gl.Uniform(variant->ambient, ambient.r + 0.25f, ambient.g + 0.25f, ambient.b + 0.25f);
    gl.Uniform(variant->fogColor, fog.r, fog.g, fog.b, fog.a);
    gl.Uniform(variant->fogRange, view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
  }
  if (instances.empty()) return;

  gl.BindArrayBuffer(m_instanceBuffer);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_upload.size() * sizeof(float)), m_upload.data());
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.FrontFace(GL_CW);  // the shapes' outsides, in the world's left-handed axes
  gl.CullFace(GL_BACK);
  gl.Set(GlState::Capability::DEPTH_TEST, true);
  gl.DepthFunc(GL_LEQUAL);

  using Pass = RenderList::Pass;
  for (std::size_t begin = 0; begin < instances.size();) {
    const RenderList::Instance& head = instances[begin];
    if (&head == clearSky) {
      ++begin;
      continue;
    }
    std::size_t end = begin + 1;
    bool keepWinding = KeepsWinding(head);
    while (end < instances.size() && instances[end].pass == head.pass && instances[end].shape == head.shape) {
      keepWinding = keepWinding && KeepsWinding(instances[end]);
      ++end;
    }
    // Only solid shapes write depth: the sky, see-through shapes and sprites are tested against it.
    // Solid fragments replace what is there: blending them would only read the frame back.
    const bool solid = head.pass == Pass::OPAQUE || head.pass == Pass::SKY;
    // A solid closed shape hides its own back faces: culled, they are never rasterised nor shaded
    // (the front faces cover the same pixels). The sky is seen from inside, see-through shapes
    // show their backs, and a quad has one side.
    const bool cull = head.pass == Pass::OPAQUE && head.shape != PrimitiveMesh::QUAD && keepWinding;
    gl.DepthMask(head.pass == Pass::OPAQUE);
    gl.Set(GlState::Capability::BLEND, !solid);
    gl.Set(GlState::Capability::CULL_FACE, cull);
    gl.UseProgram((solid ? m_solid : m_shaped).program.Id());
    const GlPrimitiveMeshes::Shape& shape = m_meshes.Get(head.shape);
    gl.BindVertexArray(shape.vertexArray);
    GlPrimitiveMeshes::BindInstances(begin, gl);
    glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(shape.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(end - begin));
    stats.drawCalls += 1;
    stats.instances += static_cast<std::uint32_t>(end - begin);
    begin = end;
  }
  gl.DepthMask(true);
  gl.Set(GlState::Capability::BLEND, true);  // as the UI expects it
  gl.Set(GlState::Capability::CULL_FACE, false);
  gl.BindVertexArray(0);
}

}  // namespace engine::gl
