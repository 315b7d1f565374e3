#pragma once
// GlSceneRenderer: draws a RenderList (the 3D scene as engine/render collected it) through its
// view: lit by one directional light and the view's ambient light, fogged by its fog; materials
// whose mode is unlit ignore the light, the sky is neither lit nor fogged; see-through passes blend
// without writing depth. Each run of one pass and shape draws in one instanced call; sprites,
// particles and trails share one. Solid closed shapes cull their back faces (unless a run holds a
// mirrored instance), which changes no pixel: their front faces cover them. A sky sphere of one
// colour all round the eye is not drawn but cleared to: the same pixels, none of them shaded. GL objects are made by Create, at start; Draw allocates nothing
// once its buffers are warm.
#include "engine/render/gl/GlApi.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/render/gl/GlPrimitiveMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/GlStats.h"

namespace engine::gl {

class GlSceneRenderer {
public:
  static constexpr std::size_t MAX_INSTANCES = RenderList::MAX_INSTANCES;

  GlSceneRenderer() = default;
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;
  ~GlSceneRenderer();

  bool Create(std::string& error);  // false with the reason in `error`
  // Clears the viewport (pixels) to the view's background and draws the list into it, setting the
  // context's state through `gl`; adds its draw calls and instances to `stats`.
  void Draw(const RenderList& list, int width, int height, GlState& gl, GlStats& stats);

private:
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
  std::vector<float> m_upload;  // the list's instances as uploaded; capacity for MAX_INSTANCES, reserved at start
};

}  // namespace engine::gl
