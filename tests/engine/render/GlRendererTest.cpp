// The OpenGL backend on SDL's offscreen video driver (Mesa's software renderer), drawing small
// scenes: labels laid out only when they change, the sprites' pictures, particles and trails.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteShapes.h"
#include "engine/render/gl/FontFiles.h"
#include "engine/render/gl/GlGlyphAtlas.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/HeldMesaDrivers.h"
#include "support/ScopedEnvironment.h"
#include "support/UIScene.h"

namespace {

using engine::Color;
using engine::RectLayout;
using engine::UIBuilder;

// The faces as the program finds them.
engine::gl::FontFiles Fonts() {
  std::string error;
  const std::optional<engine::gl::FontFiles> found = engine::gl::FontFiles::Find(error);
  EXPECT_TRUE(found) << error;
  return found.value_or(engine::gl::FontFiles::InFolder("/usr/share/fonts/truetype/dejavu"));
}

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

class GlRendererTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_environment.Set("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    m_window = SDL_CreateWindow("GlRendererTest", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(m_window, nullptr) << SDL_GetError();
    m_context = SDL_GL_CreateContext(m_window);
    ASSERT_NE(m_context, nullptr) << SDL_GetError();
    std::string error;
    m_renderer = std::make_unique<engine::gl::GlRenderer>();
    ASSERT_TRUE(m_renderer->Create(Fonts(), error)) << error;
  }
  void TearDown() override {
    m_renderer.reset();  // its GL objects go while the context is current
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Labels laid out by the scene's UI so far.
  static std::uint64_t Layouts(const testing_support::UIScene& ui) { return ui.ui->TextLayouts().LayoutCount(); }
  // Draws the scene and reads the frame back.
  void Draw(const engine::Scene& scene) {
    m_renderer->DrawFrame(scene, WIDTH, HEIGHT);
    engine::gl::GlRenderer::ReadPixels(WIDTH, HEIGHT, m_pixels);
  }
  std::uint32_t At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + static_cast<std::size_t>(x)) * 4;
    return static_cast<std::uint32_t>(m_pixels[at]) << 24 | static_cast<std::uint32_t>(m_pixels[at + 1]) << 16 |
           static_cast<std::uint32_t>(m_pixels[at + 2]) << 8 | m_pixels[at + 3];
  }
  // Pixels of the box whose colour is the given one's within a tolerance (alpha ignored).
  int Count(int x0, int y0, int x1, int y1, const Color& color, int tolerance = 40) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t p = At(x, y);
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>((p >> 8) & 0xFF);
        const auto near = [tolerance](int value, float channel) { return std::abs(value - static_cast<int>(channel * 255.0f)) <= tolerance; };
        count += near(r, color.r) && near(g, color.g) && near(b, color.b) ? 1 : 0;
      }
    }
    return count;
  }
  // The frame as a renderer that has drawn nothing before draws it.
  static std::vector<std::uint8_t> DrawnAfresh(const engine::Scene& scene) {
    engine::gl::GlRenderer fresh;
    std::string error;
    EXPECT_TRUE(fresh.Create(Fonts(), error)) << error;
    fresh.DrawFrame(scene, WIDTH, HEIGHT);
    std::vector<std::uint8_t> pixels;
    engine::gl::GlRenderer::ReadPixels(WIDTH, HEIGHT, pixels);
    return pixels;
  }

  testing_support::ScopedEnvironment m_environment;
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  std::unique_ptr<engine::gl::GlRenderer> m_renderer;
  std::vector<std::uint8_t> m_pixels;
};

// A label is laid out once and then drawn from what was kept, until what it shows changes; a new
// tint or position moves and colours the kept quads without laying the text out again.
TEST_F(GlRendererTest, ALabelIsLaidOutAgainOnlyWhenWhatItShowsChanges) {
  testing_support::UIScene ui({static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
  engine::Label& label = UIBuilder::CreateLabel(ui.Root(), "Score", RectLayout::Centered({900.0f, 400.0f}), "1234", 160.0f);
  engine::RectTransform& rect = *label.GetRectTransform();
  ui.scene.Load();
  ui.Frames(1);
  Draw(ui.scene);
  ASSERT_EQ(Layouts(ui), 1u);
  const std::vector<std::uint8_t> first = m_pixels;
  ASSERT_GT(Count(0, 0, WIDTH, HEIGHT, Color::White()), 100) << "the digits are drawn";
  Draw(ui.scene);
  Draw(ui.scene);
  EXPECT_EQ(Layouts(ui), 1u) << "unchanged frames draw from the kept layout";
  EXPECT_EQ(m_pixels, first) << "and draw the same picture";

  struct Change {
    const char* what;
    std::function<void()> make;
    bool laidOut;
  };
  const Change changes[] = {
      {"the same text again", [&] { label.SetText("1234"); }, false},
      {"a new text", [&] { label.SetText("98"); }, true},
      {"a new font size", [&] { label.SetFontSize(120.0f); }, true},
      {"a new colour", [&] { label.SetColor({1.0f, 1.0f, 0.0f, 1.0f}); }, true},
      {"a new alignment",
       [&] { label.SetAlignment(engine::Label::HorizontalAlignment::RIGHT, engine::Label::VerticalAlignment::BOTTOM); }, true},
      {"a new rectangle size", [&] { rect.SetSizeDelta({700.0f, 300.0f}); }, true},
      {"a new position", [&] { rect.SetAnchoredPosition({50.0f, 80.0f}); }, false},
      {"a new tint", [&] { label.SetTint({0.0f, 1.0f, 1.0f, 1.0f}); }, false},
  };
  for (const Change& change : changes) {
    const std::uint64_t before = Layouts(ui);
    const std::vector<std::uint8_t> shown = m_pixels;
    change.make();
    ui.Frames(1);
    Draw(ui.scene);
    EXPECT_EQ(Layouts(ui), before + (change.laidOut ? 1 : 0)) << change.what;
    if (std::string(change.what) != "the same text again") {
      EXPECT_NE(m_pixels, shown) << change.what << " shows";
    }
    Draw(ui.scene);
    EXPECT_EQ(Layouts(ui), before + (change.laidOut ? 1 : 0)) << change.what << ", drawn twice";
  }
  // Yellow text under a cyan tint is green.
  EXPECT_GT(Count(0, 0, WIDTH, HEIGHT, {0.0f, 1.0f, 0.0f, 1.0f}), 50);
}

// A label that goes unseen for a long while (a screen closed for minutes) keeps its layout while
// the cache has room: shown again, it draws what it drew, without being laid out again.
TEST_F(GlRendererTest, ALabelUnseenForLongKeepsItsLayout) {
  testing_support::UIScene ui({static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
  engine::Label& hidden =
      UIBuilder::CreateLabel(ui.Root(), "Best", RectLayout::Centered({900.0f, 300.0f}, {0.0f, 400.0f}), "Best 87", 120.0f);
  UIBuilder::CreateLabel(ui.Root(), "Score", RectLayout::Centered({900.0f, 300.0f}, {0.0f, -400.0f}), "1234", 120.0f);
  ui.scene.Load();
  ui.Frames(1);
  Draw(ui.scene);
  ASSERT_EQ(Layouts(ui), 2u);
  const std::vector<std::uint8_t> first = m_pixels;
  hidden.GetObject().SetActive(false);
  ui.Frames(1);
  for (int i = 0; i < 1000; ++i) Draw(ui.scene);
  ASSERT_NE(m_pixels, first) << "the label is hidden";
  hidden.GetObject().SetActive(true);
  ui.Frames(1);
  Draw(ui.scene);
  EXPECT_EQ(Layouts(ui), 2u);
  EXPECT_EQ(m_pixels, first);
  EXPECT_EQ(ui.ui->TextLayouts().CachedLayouts(), 2u);
}

// With every slot of the layout cache taken, a label shown for the first time takes over the slot
// of the one drawn longest ago, and a frame with more labels than slots makes room for them all:
// through every turnover each label draws its own text, as a renderer that never drew before draws
// it, and once every shown label has a slot nothing is laid out again.
TEST_F(GlRendererTest, WhenEveryLayoutSlotIsTakenTheLabelsDrawnLongestAgoGiveTheirsUp) {
  testing_support::UIScene ui({static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
  constexpr std::size_t LABELS = engine::TextLayoutCache::CACHED_LABELS;  // on each half: as many as the slots
  constexpr std::size_t COLUMNS = 8;
  // Two screens, side by side, whose labels show different texts in the same places.
  const RectLayout leftHalf{{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f}};
  const RectLayout rightHalf{{0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f}};
  engine::SceneObject& left = UIBuilder::CreateRect(ui.Root(), "Left", leftHalf).GetObject();
  engine::SceneObject& right = UIBuilder::CreateRect(ui.Root(), "Right", rightHalf).GetObject();
  for (std::size_t i = 0; i < LABELS; ++i) {
    const float x = static_cast<float>(i % COLUMNS) * 67.0f, y = static_cast<float>(i / COLUMNS) * 60.0f;
    const RectLayout cell = RectLayout::At({0.0f, 1.0f}, {x, -y}, {64.0f, 56.0f});
    UIBuilder::CreateLabel(left, "Number", cell, std::to_string(i % 100), 40.0f);
    const std::string letters{static_cast<char>('A' + i % 26), static_cast<char>('a' + i % 7)};
    UIBuilder::CreateLabel(right, "Letters", cell, letters, 40.0f);
  }
  ui.scene.Load();
  const auto show = [&](bool showLeft, bool showRight) {
    left.SetActive(showLeft);
    right.SetActive(showRight);
    ui.Frames(1);
  };
  show(true, false);
  const std::vector<std::uint8_t> leftOnly = DrawnAfresh(ui.scene);
  show(false, true);
  const std::vector<std::uint8_t> rightOnly = DrawnAfresh(ui.scene);
  show(true, true);
  const std::vector<std::uint8_t> both = DrawnAfresh(ui.scene);
  ASSERT_NE(leftOnly, rightOnly);
  m_pixels = leftOnly;
  ASSERT_GT(Count(0, 0, WIDTH / 2, HEIGHT, Color::White(), 150), 1000) << "the left screen's numbers are drawn";

  struct Step {
    const char* shown;
    bool left, right;
    std::size_t laidOut;  // labels laid out in the step's frame
  };
  const Step steps[] = {
      {"the right screen, into empty slots", false, true, LABELS},
      {"the left screen, in the right one's slots", true, false, LABELS},
      {"the right screen again, in the left one's slots", false, true, LABELS},
      // The left labels take the right ones' slots again, then the right ones get new slots.
      {"both screens: more labels than slots", true, true, 2 * LABELS},
      {"both screens again", true, true, 0},
      {"the left screen alone", true, false, 0},
      {"the right screen alone", false, true, 0},
  };
  for (const Step& step : steps) {
    show(step.left, step.right);
    const std::uint64_t before = Layouts(ui);
    Draw(ui.scene);
    EXPECT_EQ(Layouts(ui) - before, step.laidOut) << step.shown;
    EXPECT_EQ(m_pixels, step.left && step.right ? both : step.left ? leftOnly : rightOnly) << step.shown;
    Draw(ui.scene);
    EXPECT_EQ(Layouts(ui) - before, step.laidOut) << step.shown << ", drawn twice";
  }
  EXPECT_EQ(ui.ui->TextLayouts().CachedLayouts(), 2 * LABELS);
}

// An image with a sprite key draws that key's picture in its colour; a key with no picture is a
// disc; a rounded panel stays a panel whatever its key.
TEST_F(GlRendererTest, ImagesDrawTheirSpritesPicture) {
  testing_support::UIScene ui({static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
  using Shape = engine::SpriteShapes::Shape;
  // A hollow square: a box with a smaller box cut out of it.
  ui.scene.AddSystem<engine::SpriteShapes>(std::vector<engine::SpriteShapes::Sprite>{
      {"frame", {Shape{Shape::Kind::BOX, false, {0.0f, 0.0f, 1.0f, 1.0f}}, Shape{Shape::Kind::BOX, true, {0.25f, 0.25f, 0.75f, 0.75f}}}}});
  const Color red{1.0f, 0.0f, 0.0f, 1.0f};
  // 1080 x 1920 canvas units on 270 x 480 pixels: a quarter. Each image is 400 units, 100 pixels.
  UIBuilder::CreateImage(ui.Root(), "Frame", RectLayout::At({0.0f, 1.0f}, {200.0f, -200.0f}, {400.0f, 400.0f}), red, "frame");
  UIBuilder::CreateImage(ui.Root(), "Unknown", RectLayout::At({0.0f, 1.0f}, {200.0f, -700.0f}, {400.0f, 400.0f}), red, "nothing");
  engine::Image& panel =
      UIBuilder::CreateImage(ui.Root(), "Panel", RectLayout::At({0.0f, 1.0f}, {200.0f, -1200.0f}, {400.0f, 400.0f}), red, "frame");
  panel.SetCornerRadius(40.0f);
  ui.scene.Load();
  ui.Frames(1);
  Draw(ui.scene);
  struct Probe {
    const char* what;
    int x, y;  // pixels
    bool red;
  };
  // The images' top left corners at 50, 50 / 175 / 300 pixels, 100 pixels across.
  const Probe probes[] = {
      {"the frame's border", 60, 100, true},         {"the frame's hole", 100, 100, false},
      {"the unknown key's disc", 100, 225, true},    {"outside the disc, in its corner", 54, 179, false},
      {"the panel's middle", 100, 350, true},        {"the panel, where the frame has its hole", 90, 340, true},
      {"the panel's rounded corner", 51, 301, false},
  };
  for (const Probe& probe : probes) {
    EXPECT_EQ(Count(probe.x, probe.y, probe.x + 1, probe.y + 1, red) == 1, probe.red)
        << probe.what << std::hex << " " << At(probe.x, probe.y);
  }
}

// Particles and trails in front of the camera are drawn in their colours, in one instanced call
// with the sprites.
TEST_F(GlRendererTest, ParticlesAndTrailsShowInTheirColoursInOneCall) {
  engine::Scene scene;
  engine::SceneObject& eye = scene.CreateObject("Camera");
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.m_backgroundColor = Color::Black();
  const Color green{0.1f, 0.9f, 0.2f, 1.0f};
  const Color blue{0.2f, 0.3f, 1.0f, 1.0f};

  engine::SceneObject& sparks = scene.CreateObject("Sparks");
  sparks.GetTransform().SetPosition({0.0f, 3.0f, 20.0f});
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.SetBurstCount(30);
  particles.SetEmissionRate(0.0f);
  particles.SetStartSpeed(1.0f);
  particles.SetStartSize(1.0f);
  particles.SetStartColor(green);
  particles.SetStartLifetime(10.0f);

  engine::SceneObject& blade = scene.CreateObject("Blade");
  blade.GetTransform().SetPosition({-4.0f, -3.0f, 20.0f});
  auto& trail = blade.AddComponent<engine::TrailRenderer>();
  trail.SetWidths(0.8f, 0.8f);
  trail.SetColor(blue);
  trail.SetPointLifetime(10.0f);
  scene.Load();
  for (int i = 0; i < 30; ++i) {
    blade.GetTransform().Translate({0.25f, 0.0f, 0.0f});
    scene.Frame();
  }
  ASSERT_GT(trail.PositionCount(), 10);
  Draw(scene);
  // The sparks above the middle, the trail's band below it (y grows downwards on screen).
  EXPECT_GT(Count(WIDTH / 2 - 40, HEIGHT / 2 - 80, WIDTH / 2 + 40, HEIGHT / 2 - 10, green, 60), 100);
  EXPECT_EQ(Count(0, HEIGHT / 2 + 10, WIDTH, HEIGHT, green, 60), 0);
  EXPECT_GT(Count(WIDTH / 2 - 40, HEIGHT / 2 + 10, WIDTH / 2 + 40, HEIGHT / 2 + 80, blue, 60), 200);
  EXPECT_EQ(m_renderer->LastStats().drawCalls, 1u);
  EXPECT_GE(m_renderer->LastStats().instances, 30u + 10u);
}

// A point a camera projects with WorldToScreenPoint is where the renderer draws it: a small cube
// at each point, for cameras turned and placed in several ways, covers the pixel named for it.
TEST_F(GlRendererTest, ACameraProjectsAWorldPointOntoThePixelTheRendererDrawsItAt) {
  struct Case {
    const char* what;
    engine::Vector3 eye;
    engine::Vector3 turn;  // degrees
    float fieldOfView;
    engine::Vector3 point;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, 60.0f, {0, 0, 10}},
      {"up and to the right", {0, 0, 0}, {0, 0, 0}, 60.0f, {2.5f, 3.0f, 12}},
      {"looking down at the road", {0, 4, -6}, {25, 0, 0}, 60.0f, {-1.5f, 0, 8}},
      {"turned and narrow", {1, 2, 0}, {10, -20, 5}, 40.0f, {-2, 1.5f, 14}},
  };
  const Color red{0.95f, 0.1f, 0.1f, 1.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Scene scene;
    engine::SceneObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPositionAndRotation(c.eye, engine::Quaternion::Euler(c.turn));
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.m_backgroundColor = Color::Black();
    camera.m_fieldOfView = c.fieldOfView;
    engine::Material look("Red", engine::Material::UNLIT_SHADER);
    look.SetMainColor(red);
    engine::SceneObject& cube = scene.CreateObject("Cube");
    cube.GetTransform().SetPosition(c.point);
    cube.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    cube.AddComponent<engine::MeshRenderer>().SetSharedMaterial(look);
    scene.Load();
    Draw(scene);
    engine::Vector2 pixel;
    ASSERT_TRUE(camera.WorldToScreenPoint(c.point, {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)}, pixel));
    const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
    ASSERT_TRUE(x >= 2 && y >= 2 && x < WIDTH - 2 && y < HEIGHT - 2) << pixel.x << ", " << pixel.y;
    EXPECT_EQ(Count(x - 1, y - 1, x + 2, y + 2, red), 9) << "the cube covers the projected pixel";
    EXPECT_EQ(Count(0, 0, WIDTH, HEIGHT, red), Count(x - 20, y - 20, x + 21, y + 21, red)) << "and shows nowhere else";
    engine::Vector2 untouched{-7.0f, -7.0f};
    EXPECT_FALSE(camera.WorldToScreenPoint(c.eye - eye.GetTransform().Forward() * 3.0f, {270.0f, 480.0f}, untouched))
        << "a point behind the camera shows nowhere";
    EXPECT_FALSE(camera.WorldToScreenPoint(c.point, {0.0f, 480.0f}, untouched)) << "nor on a screen of no pixels";
    EXPECT_EQ(untouched.x, -7.0f);
  }
}

// Solid closed shapes are drawn without their back faces: turned every way, each shape shows the
// same pixels as when its faces are all drawn (which a run holding a mirrored shape does, as a
// mirror turns the faces' winding over): no face of the shapes winds the wrong way round.
TEST_F(GlRendererTest, SolidShapesShowTheSamePixelsWithTheirBackFacesCulled) {
  const engine::PrimitiveMesh shapes[] = {engine::PrimitiveMesh::CUBE, engine::PrimitiveMesh::SPHERE, engine::PrimitiveMesh::CYLINDER};
  const engine::Vector3 turns[] = {{0, 0, 0}, {30, 40, 0}, {-60, 120, 20}, {90, 0, 0}, {-90, 0, 0}, {170, -35, 80}};
  engine::Material red("Red");
  red.SetMainColor({0.9f, 0.15f, 0.1f, 1.0f});
  const auto picture = [&](engine::PrimitiveMesh shape, const engine::Vector3& turn, bool withMirrored) {
    engine::Scene scene;
    engine::SceneObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<engine::Camera>().m_backgroundColor = Color::Black();
    engine::SceneObject& body = scene.CreateObject("Body");
    body.GetTransform().SetPositionAndRotation({0.0f, -1.0f, 12.0f}, engine::Quaternion::Euler(turn));
    body.GetTransform().SetLocalScale({4.0f, 5.0f, 3.0f});
    auto& mesh = body.AddComponent<engine::MeshRenderer>();
    mesh.m_mesh = shape;
    mesh.SetSharedMaterial(&red);
    if (withMirrored) {
      engine::SceneObject& mirrored = scene.CreateObject("Mirrored");
      mirrored.GetTransform().SetPosition({-5.0f, 9.0f, 20.0f});  // in the top left corner
      mirrored.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
      auto& other = mirrored.AddComponent<engine::MeshRenderer>();
      other.m_mesh = shape;
      other.SetSharedMaterial(&red);
    }
    scene.Load();
    Draw(scene);
    return m_pixels;
  };
  for (const engine::PrimitiveMesh shape : shapes) {
    for (const engine::Vector3& turn : turns) {
      SCOPED_TRACE("shape " + std::to_string(static_cast<int>(shape)) + " turned " + std::to_string(turn.x) + ", " +
                   std::to_string(turn.y) + ", " + std::to_string(turn.z));
      const std::vector<std::uint8_t> culled = picture(shape, turn, false);
      ASSERT_GT(Count(0, 0, WIDTH, HEIGHT, {0.9f, 0.15f, 0.1f, 1.0f}, 120), 5000) << "the shape is drawn";
      const std::vector<std::uint8_t> whole = picture(shape, turn, true);
      int differing = 0;
      for (int y = HEIGHT / 4; y < HEIGHT; ++y) {  // below the mirrored shape
        for (int x = 0; x < WIDTH; ++x) {
          const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + static_cast<std::size_t>(x)) * 4;
          for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(culled[at + channel] - whole[at + channel]) > 2) {
              ++differing;
              break;
            }
          }
        }
      }
      EXPECT_LE(differing, 4) << "pixels that differ (a shared edge may round either way)";
    }
  }
}

// A sky is drawn wherever the solid shapes leave the screen to it and nowhere else: all round the
// eye it fills every pixel but the box's, and a sky that does not surround the eye within the clip
// range leaves the camera's background where it does not reach.
TEST_F(GlRendererTest, TheSkyShowsWhereItReachesAndTheBackgroundWhereItDoesNot) {
  const Color skyBlue{0.3f, 0.55f, 0.95f, 1.0f};
  const Color boxRed{0.9f, 0.1f, 0.1f, 1.0f};
  const struct {
    const char* what;
    engine::Vector3 centre;
    float size;
    float farClip;
    bool fillsTheScreen;  // else the background shows in the screen's corners
  } cases[] = {
      {"all round the eye", {0, 0, 0}, 600.0f, 1000.0f, true},
      {"all round the eye, off its centre", {20, -10, 30}, 600.0f, 1000.0f, true},
      {"a ball ahead of the eye", {0, 0, 40}, 20.0f, 1000.0f, false},
      {"round the eye but beyond the far clip", {0, 0, 0}, 600.0f, 100.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Scene scene;
    engine::SceneObject& eye = scene.CreateObject("Camera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.m_backgroundColor = Color::Black();
    camera.m_farClip = c.farClip;
    engine::Material skyLook("Sky", engine::Material::SKYBOX_SHADER);
    skyLook.SetMainColor(skyBlue);
    engine::SceneObject& sky = scene.CreateObject("Sky");
    sky.GetTransform().SetPosition(c.centre);
    sky.GetTransform().SetLocalScale({c.size, c.size, c.size});
    auto& skyMesh = sky.AddComponent<engine::MeshRenderer>();
    skyMesh.m_mesh = engine::PrimitiveMesh::SPHERE;
    skyMesh.SetSharedMaterial(&skyLook);
    engine::Material boxLook("Box", engine::Material::UNLIT_SHADER);
    boxLook.SetMainColor(boxRed);
    engine::SceneObject& box = scene.CreateObject("Box");
    box.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    box.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    box.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&boxLook);
    scene.Load();
    Draw(scene);
    const int boxPixels = Count(0, 0, WIDTH, HEIGHT, boxRed, 3);
    ASSERT_GT(boxPixels, 1000) << "the box is drawn";
    const int skyPixels = Count(0, 0, WIDTH, HEIGHT, skyBlue, 3);
    if (c.fillsTheScreen) {
      EXPECT_EQ(skyPixels + boxPixels, WIDTH * HEIGHT);
    } else {
      EXPECT_EQ(Count(0, 0, 10, 10, Color::Black(), 3), 100) << "the background in the corner";
      EXPECT_LT(skyPixels, WIDTH * HEIGHT / 2);
    }
  }
}

// A blob (a shadow) darkens the ground most at its middle and fades out smoothly: along a line from
// its middle outwards each pixel is as light as the one before or lighter, no step between two
// neighbours is a visible edge, and its quad's own edge does not show.
TEST_F(GlRendererTest, ABlobFadesSmoothlyFromItsMiddleToNothingAtItsRim) {
  engine::Scene scene;
  engine::SceneObject& eye = scene.CreateObject("Camera");
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.m_backgroundColor = Color::Black();
  engine::Material ground("Ground", engine::Material::UNLIT_SHADER);
  ground.SetMainColor({0.8f, 0.8f, 0.8f, 1.0f});
  engine::SceneObject& floor = scene.CreateObject("Floor");
  floor.GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
  floor.GetTransform().SetLocalScale({30.0f, 30.0f, 0.1f});
  floor.AddComponent<engine::MeshRenderer>().SetSharedMaterial(ground);
  engine::Material blob("Shadow", engine::Material::BLOB_SHADER);
  blob.SetMainColor({0.0f, 0.0f, 0.0f, 0.8f});
  engine::SceneObject& shadow = scene.CreateObject("Shadow");
  shadow.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  shadow.GetTransform().SetLocalScale({6.0f, 6.0f, 1.0f});
  auto& mesh = shadow.AddComponent<engine::MeshRenderer>();
  mesh.m_mesh = engine::PrimitiveMesh::QUAD;
  mesh.SetSharedMaterial(blob);
  scene.Load();
  Draw(scene);
  const auto grey = [this](int x, int y) { return static_cast<int>(At(x, y) >> 24); };
  const int middle = grey(WIDTH / 2, HEIGHT / 2);
  const int ground_ = grey(5, HEIGHT / 2);
  EXPECT_LT(middle, ground_ - 100) << "dark in the middle";
  int previous = middle;
  for (int x = WIDTH / 2; x < WIDTH - 1; ++x) {
    const int here = grey(x, HEIGHT / 2);
    EXPECT_GE(here, previous - 1) << "lighter outwards, at x " << x;
    EXPECT_LE(here - previous, 6) << "no edge at x " << x;
    previous = here;
  }
  EXPECT_LE(std::abs(previous - ground_), 1) << "nothing left at the rim";
}

// A frame sets everything it draws with, whatever the context was left holding: the same scene drawn
// after other code changed the state behind the renderer's back shows the same pixels and issues
// the same state changes as the first time.
TEST_F(GlRendererTest, AFrameTrustsNothingTheContextHeldBeforeIt) {
  testing_support::UIScene ui({static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
  engine::SceneObject& eye = ui.scene.CreateObject("Camera");
  eye.AddComponent<engine::Camera>().m_backgroundColor = Color::Black();
  engine::Material red("Red");
  red.SetMainColor({0.9f, 0.1f, 0.1f, 1.0f});
  engine::SceneObject& box = ui.scene.CreateObject("Box");
  box.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
  box.GetTransform().SetLocalScale({6.0f, 6.0f, 6.0f});
  box.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&red);
  engine::SceneObject& sparks = ui.scene.CreateObject("Sparks");
  sparks.GetTransform().SetPosition({0.0f, 5.0f, 15.0f});
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.SetBurstCount(20);
  particles.SetEmissionRate(0.0f);
  particles.SetStartSize(1.0f);
  particles.SetStartColor({0.1f, 0.9f, 0.2f, 0.5f});
  particles.SetStartLifetime(10.0f);
  UIBuilder::CreateImage(ui.Root(), "Bar", RectLayout::At({0.0f, 1.0f}, {540.0f, -80.0f}, {800.0f, 80.0f}),
                         {0.2f, 0.3f, 1.0f, 1.0f});
  ui.scene.Load();
  ui.scene.Frame();

  Draw(ui.scene);
  const std::vector<std::uint8_t> first = m_pixels;
  const std::uint32_t changes = m_renderer->LastStats().stateChanges;
  ASSERT_GT(Count(0, 0, WIDTH, HEIGHT, {0.9f, 0.1f, 0.1f, 1.0f}), 1000) << "the box is not drawn";
  ASSERT_GT(Count(0, 0, WIDTH, 40, {0.2f, 0.3f, 1.0f, 1.0f}), 1000) << "the bar is not drawn";

  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT_AND_BACK);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_ONE, GL_ZERO);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glViewport(0, 0, 1, 1);
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  Draw(ui.scene);
  EXPECT_TRUE(m_pixels == first) << "the frame drawn after the state was changed differs";
  EXPECT_EQ(m_renderer->LastStats().stateChanges, changes);
  glCullFace(GL_BACK);
}

// The state a frame sets is issued once: a setting that changes nothing reaches neither the driver
// nor the count, until the state is forgotten.
TEST_F(GlRendererTest, TheStateIssuesOnlyWhatChanges) {
  engine::gl::GlState gl;
  gl.Set(engine::gl::GlState::Capability::BLEND, true);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Set(engine::gl::GlState::Capability::BLEND, true);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(gl.Changes(), 2u);
  gl.Set(engine::gl::GlState::Capability::BLEND, false);
  EXPECT_EQ(gl.Changes(), 3u);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  glEnable(GL_BLEND);  // behind its back
  gl.Forget();
  gl.Set(engine::gl::GlState::Capability::BLEND, false);
  EXPECT_EQ(gl.Changes(), 1u);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

}  // namespace
