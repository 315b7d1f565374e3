// The game in a real window on SDL's offscreen video driver (Mesa's software renderer): what the
// screenshots show, the focus pause and closing the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/Recording.h"
#include "app/session/Session.h"
#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "app/window/FocusPause.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Url.h"
#include "engine/device/Vibration.h"
#include "engine/input/InputSource.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIDump.h"
#include "game/audio/VibrationManager.h"
#include "game/core/GameManager.h"
#include "game/world/LevelManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/Enemy.h"
#include "game/world/PoolManager.h"
#include "game/economy/ScoreManager.h"
#include "game/progression/SaveSystem.h"
#include "game/services/AdsMultiplierButton.h"
#include "support/DiskAudioCapture.h"
#include "support/HeldMesaDrivers.h"
#include "support/PngReader.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "app/ProgramTesting.h"

namespace app {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempDir;

// Drives whole game sessions through a window and checks the pixels, the scene state and the
// outcome they leave. Each test calls the fixture's Run, which opens a window, hands it to
// HeadlessGame::Play as the driver and calls the test's hook before a frame with the frame number,
// the scene and its handles. Hooks act at fixed frame numbers, by pushing SDL events or calling a
// handle, and copy out what they see, because the window is gone once Run returns. Run then reads
// the screenshot into m_image, which the next Run overwrites, so a test comparing two sessions
// must copy it in between.
constexpr const char* PAUSE_CAPTION_PATH = "PauseCanvas/PauseOverlay/PauseCaption";

// Adding a half before the cast rounds to the nearest level instead of cutting off: 0.5 gives 128
// and 1.0 gives 255.
int Channel(float value) { return static_cast<int>(value * 255.0f + 0.5f); }

// Whether the pixel is the colour within `tolerance` per channel (alpha ignored).
bool Near(std::uint32_t pixel, const engine::Color& color, int tolerance = 3) {
  // Pixels are packed with red in the top byte, then green, blue and alpha, so 0x336699FF is red
  // 0x33, green 0x66, blue 0x99.
  const int r = static_cast<int>(pixel >> 24), g = static_cast<int>((pixel >> 16) & 0xFF), b = static_cast<int>((pixel >> 8) & 0xFF);
  return std::abs(r - Channel(color.r)) <= tolerance && std::abs(g - Channel(color.g)) <= tolerance &&
         std::abs(b - Channel(color.b)) <= tolerance;
}

// Pixels of the box whose hue matches the colour's: shading scales a lit colour's channels alike,
// so the shares of red, green and blue in the sum stay the colour's.
int PixelsOfHue(const engine::PngImage& image, const engine::Rect& box, const engine::Color& color) {
  // The colour must not be black: with a sum of zero the shares are not numbers, no comparison
  // holds and the count is 0.
  const float sum = color.r + color.g + color.b;
  int count = 0;
  // The box's edges are cut to whole pixels and its far edges are left out, so a box 1 wide and 1
  // high at whole coordinates covers exactly one pixel.
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.YMax()); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.XMax()); ++x) {
      const std::uint32_t p = image.At(x, y);
      const float r = static_cast<float>(p >> 24), g = static_cast<float>((p >> 16) & 0xFF), b = static_cast<float>((p >> 8) & 0xFF);
      const float total = r + g + b;
      // In a nearly black pixel one level of a channel shifts its share a lot, so a channel sum
      // below 30 is skipped. At a sum of 10 one level is a tenth, far more than the 0.015 allowed.
      if (total < 30.0f) continue;
      // For a colour of (0.5, 0.25, 0.25) the shares are 0.5, 0.25 and 0.25: a shaded pixel (100,
      // 50, 50) matches, while any grey, with a third in each channel, does not.
      if (std::abs(r / total - color.r / sum) < 0.015f && std::abs(g / total - color.g / sum) < 0.015f &&
          std::abs(b / total - color.b / sum) < 0.015f) {
        ++count;
      }
    }
  }
  return count;
}

class WindowTest : public ::testing::Test {
protected:
  using FrameHook = std::function<void(std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles)>;

  // The driver variables have to be in place before SDL starts its video and audio, so they are
  // set here, ahead of any window. The data path keeps the preferences and the save in this test's
  // folder.
  void SetUp() override {
    m_environment.Set("SDL_VIDEODRIVER", "offscreen");
    m_environment.Set("SDL_AUDIODRIVER", "dummy");
    m_content = ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
    engine::AppInfo::SetPersistentDataPath(m_data.Path());
  }
  // Runs before the fixture's members are destroyed, so the data path stops pointing at m_data
  // while that folder object still exists.
  void TearDown() override { engine::AppInfo::ResetPersistentDataPath(); }

  // One session in a window; the last frame (or frame `shotFrame`) is written and read back.
  Session::Outcome Run(Session::Options session, FrameHook hook, int width = 540, int height = 960,
                            std::optional<std::uint64_t> shotFrame = std::nullopt) {
    WindowFrontEnd window;
    WindowFrontEnd::Options options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.fixedStep = true;
    options.screenshot = (m_data.Path() / "shot.png").string();
    options.screenshotFrame = shotFrame;
    options.drawOnlyTheShot = !m_drawEveryFrame;  // the checks read the scene and the one picture
    options.beforeFrame = [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
      m_windowId = window.WindowId();
      if (hook) hook(frame, scene, handles);
    };
    std::string error;
    if (!window.Open(options, error)) {
      ADD_FAILURE() << "the window does not open: " << error;
      return {};
    }
    EXPECT_TRUE(engine::Url::HasOpener());
    session.driver = &window;
    const Content& content = *m_content;
    Session::Outcome outcome = Session::Run(
        [&content](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
          return MainScene::Build(scene, content, std::move(input));
        },
        session);
    EXPECT_TRUE(window.ScreenshotWritten()) << window.ScreenshotError();
    std::string readError;
    EXPECT_TRUE(testing_support::PngReader::Read(*options.screenshot, m_image, readError)) << readError;
    return outcome;
  }

  void Push(Uint32 type, int x = 0, int y = 0) const {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
      event.button.windowID = m_windowId;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
    }
    SDL_PushEvent(&event);
  }
  // A finger of a touch screen at (x, y), fractions of the window.
  void PushFinger(Uint32 type, float x, float y) const {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 1;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1.0f;
    event.tfinger.windowID = m_windowId;
    SDL_PushEvent(&event);
  }
  void PushKey(SDL_Keycode key) const {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = m_windowId;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
  void PushWindowEvent(Uint8 what) const {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = m_windowId;
    event.window.event = what;
    SDL_PushEvent(&event);
  }

  // The sky, above the trees and left of any counter.
  std::uint32_t SkyPixel() const { return m_image.At(m_image.width / 20, m_image.height / 40); }
  // The share of the sky's corner in that colour (stars may dot it).
  float SkyShare(const engine::Color& color) const {
    // The corner is a quarter of the width by a thirtieth of the height: 135 by 32 pixels, 4320 in
    // all, at 540x960, and 67 by 16 at 270x480. An empty image gives zero over zero, which fails a
    // greater-than check.
    int near = 0, all = 0;
    for (int y = 0; y < m_image.height / 30; ++y) {
      for (int x = 0; x < m_image.width / 4; ++x, ++all) near += Near(m_image.At(x, y), color) ? 1 : 0;
    }
    return static_cast<float>(near) / static_cast<float>(all);
  }

  ScopedEnvironment m_environment;
  TempDir m_data;
  std::optional<Content> m_content;
  engine::PngImage m_image;
  Uint32 m_windowId = 0;
  bool m_drawEveryFrame = false;
};

TEST_F(WindowTest, TheTitleScreenShowsTheDaySkyAndTheRoad) {
  Session::Options session;
  session.frameLimit = 30;
  Run(session, {});
  ASSERT_EQ(m_image.width, 540);
  ASSERT_EQ(m_image.height, 960);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < m_image.height; y += 7) {
    for (int x = 0; x < m_image.width; x += 7) colours.insert(m_image.At(x, y));
  }
  EXPECT_GT(colours.size(), 50u) << "a drawn scene, not a cleared window";
  EXPECT_GT(SkyShare(m_content->ambience.zoning.day.slots[0].color), 0.9f) << std::hex << SkyPixel();
  const engine::Rect lowerMiddle{m_image.width * 0.4f, m_image.height * 0.85f, m_image.width * 0.2f, m_image.height * 0.1f};
  EXPECT_GT(PixelsOfHue(m_image, lowerMiddle, m_content->ambience.zoning.day.slots[5].color), 100) << "the road";
}

// The title screen's Play button in its colour; a click on it starts a run whose HUD shows the score.
TEST_F(WindowTest, AClickOnTheDrawnPlayButtonStartsARunWithItsScoreShown) {
  std::optional<engine::UIDump::Line> play;
  std::optional<engine::UIDump::Line> score;
  const char* playPath = "MainMenuCanvas/TitleScreen/MainButtons/PlayButton";
  Session::Options session;
  session.frameLimit = 30;
  Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles&) {
    if (frame == 30) play = engine::UIDump::Find(scene, playPath, "image");
  });
  ASSERT_TRUE(play.has_value());
  // Left of the caption, inside the rounded corners.
  const std::uint32_t face = m_image.At(play->x + play->width / 8, play->y + play->height / 2);
  const unsigned colour = static_cast<unsigned>(std::stoul(play->color.substr(1), nullptr, 16));
  EXPECT_EQ(face >> 8, colour >> 8) << std::hex << face << " " << play->color;

  session.frameLimit = 340;
  Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles&) {
    if (frame == 30) play = engine::UIDump::Find(scene, playPath, "image");
    if (frame == 35) Push(SDL_MOUSEBUTTONDOWN, play->x + play->width / 2, play->y + play->height / 2);
    if (frame == 36) Push(SDL_MOUSEBUTTONUP, play->x + play->width / 2, play->y + play->height / 2);
    if (frame == 340) score = engine::UIDump::Find(scene, "InGameCanvas/Hud/ScoreLabel", "label");
  });
  ASSERT_TRUE(score.has_value()) << "the click started a run";
  int textPixels = 0;
  for (int y = score->y; y < score->y + score->height; ++y) {
    for (int x = score->x; x < score->x + score->width; ++x) textPixels += Near(m_image.At(x, y), engine::Color::White(), 10) ? 1 : 0;
  }
  EXPECT_GT(textPixels, 50) << "the score's digits";
}

// Shot once an enemy walks on the road between the horizon and the weapon's reach, then the same
// frame of the same run with every enemy's shapes switched off: the road between the horizon and the
// player differs by the enemies drawn on it.
TEST_F(WindowTest, ARunShowsEnemiesWalkingOnTheRoad) {
  const float reach = m_content->weapon.distance + m_content->weapon.hitZone.z;
  const auto run = [this, reach](bool hideEnemies) {
    Session::Options session;
    session.frameLimit = 3000;
    std::uint64_t shot = 0;
    Run(session, [reach, hideEnemies, &shot, this](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
      if (frame == 30 && handles.gameManager) handles.gameManager->StartGame();
      std::vector<game::Enemy*> enemies;
      for (const engine::SceneObject* root : scene.Roots()) root->GetComponentsInChildren(enemies);
      if (shot != 0) {
        for (const game::Enemy* enemy : enemies) {
          std::vector<engine::MeshRenderer*> shapes;
          enemy->GetObject().GetComponentsInChildren(shapes);
          for (engine::MeshRenderer* shape : shapes) shape->SetEnabled(!hideEnemies);
        }
        Push(SDL_QUIT);
        return;
      }
      for (const game::Enemy* enemy : enemies) {
        const float z = enemy->GetTransform().Position().z;
        if (z > reach + 2.0f && z < reach + 12.0f) shot = frame + 1;
      }
    });
    return shot;
  };
  const std::uint64_t shot = run(false);
  ASSERT_NE(shot, 0u) << "an enemy came down the road";
  const engine::PngImage withEnemies = m_image;
  ASSERT_EQ(run(true), shot) << "the same run";
  const engine::PngImage withoutEnemies = m_image;
  int differing = 0;
  for (int y = static_cast<int>(m_image.height * 0.33f); y < static_cast<int>(m_image.height * 0.63f); ++y) {
    for (int x = m_image.width / 4; x < m_image.width * 3 / 4; ++x) differing += withEnemies.At(x, y) != withoutEnemies.At(x, y);
  }
  EXPECT_GT(differing, 200) << "pixels of enemies on the road";
}

// The weapon's hit effect, set off on the first enemy that comes near, as a kill sets it off,
// throws sparks of its authored colour over that enemy: three frames later they are on screen,
// around where the enemy shows, and the same run without the kill shows far fewer.
TEST_F(WindowTest, AKillsSparksShowInTheirColourAroundTheEnemy) {
  // Well inside the hit zone, where kills happen (short of the tutorial's stop).
  const float nearEnough = m_content->weapon.distance + m_content->weapon.hitZone.z * 0.25f;
  std::uint64_t killFrame = 0;
  engine::Vector2 enemyAt{-1.0f, -1.0f};  // pixels
  const auto run = [this, &killFrame, &enemyAt, nearEnough](bool kill) {
    Session::Options session;
    session.frameLimit = 3000;
    Run(session, [this, kill, &killFrame, &enemyAt, nearEnough](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
      if (frame == 30) handles.gameManager->StartGame();
      if (killFrame != 0) {
        if (frame == killFrame + 3) Push(SDL_QUIT);
        return;
      }
      if (!kill || frame < 30) return;
      for (const engine::SceneObject* root : scene.Roots()) {
        std::vector<game::Enemy*> enemies;
        root->GetComponentsInChildren(enemies);
        for (const game::Enemy* enemy : enemies) {
          const engine::Vector3 at = enemy->GetTransform().Position();
          if (at.z > nearEnough || killFrame != 0) continue;
          game::PoolManager::instance->SpawnPooledObject(handles.weapon->m_fxEnemyHitBySlash.Get(),
                                                         at + engine::Vector3{0.0f, 1.0f, 0.0f}, engine::Quaternion::Identity());
          killFrame = frame;
          // Where the enemy's middle shows, as the camera projects it (the fog shifts its hue).
          const auto* camera = scene.FindComponent<engine::Camera>();
          EXPECT_TRUE(camera && camera->WorldToScreenPoint(at + engine::Vector3{0.0f, 1.0f, 0.0f}, {270.0f, 480.0f}, enemyAt));
        }
      }
    }, 270, 480);
  };
  run(true);
  ASSERT_NE(killFrame, 0u) << "an enemy came near";
  const engine::PngImage withKill = m_image;
  run(false);
  const engine::PngImage withoutKill = m_image;
  const engine::Rect everywhere{0.0f, 0.0f, 270.0f, 480.0f};
  const engine::Color sparks = m_content->hitEffect.color;
  EXPECT_GT(PixelsOfHue(withKill, everywhere, sparks), PixelsOfHue(withoutKill, everywhere, sparks) + 30) << "the sparks are drawn";
  // Where the sparks are (their colour, there only with the kill), the enemy is: its colour within
  // the sparks' box, widened a little.
  float x0 = 270.0f, y0 = 480.0f, x1 = 0.0f, y1 = 0.0f;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 270; ++x) {
      const engine::Rect pixel{static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f};
      if (PixelsOfHue(withKill, pixel, sparks) == 0 || PixelsOfHue(withoutKill, pixel, sparks) == 1) continue;
      x0 = std::min(x0, static_cast<float>(x)), y0 = std::min(y0, static_cast<float>(y));
      x1 = std::max(x1, static_cast<float>(x)), y1 = std::max(y1, static_cast<float>(y));
    }
  }
  ASSERT_LT(x0, x1);
  EXPECT_LT(x1 - x0, 135.0f) << "the sparks stay together";
  const engine::Rect around{x0 - 10.0f, y0 - 10.0f, x1 - x0 + 20.0f, y1 - y0 + 20.0f};
  EXPECT_TRUE(around.Contains(enemyAt)) << "the enemy at " << enemyAt.x << "," << enemyAt.y << ", the sparks around " << x0 << ","
                                       << y0 << " - " << x1 << "," << y1;
}

// What the device receives over a run of perfect kills, captured through SDL's disk driver: the
// music, strikes, limbs and multiplier sounds together never leave full scale, and the output is
// stereo (the landings are panned to their lanes).
TEST_F(WindowTest, ARunOfKillsNeverDrivesTheOutputBeyondFullScale) {
  const testing_support::DiskAudioCapture capture(m_data.Path() / "output.raw");
  // The device plays in real time: every frame is drawn, so that the session lasts seconds, not
  // the blink of undrawn frames.
  m_drawEveryFrame = true;
  Session::Options session;
  session.mode = Session::Mode::AUTOPLAY;
  session.orders.skill = BotSkill::Of(BotSkill::Level::PERFECT);
  session.frameLimit = 2400;
  float score = 0.0f;
  Run(session, [&score](std::uint64_t, engine::Scene&, const SceneHandles& handles) {
    score = std::max(score, handles.scoreManager->Score());
  }, 270, 480);
  ASSERT_GT(score, 0.0f) << "enemies were killed";
  const std::vector<float> samples = capture.Samples();
  ASSERT_GT(samples.size(), 2u * 44100u) << "a second at least was heard";
  EXPECT_EQ(testing_support::DiskAudioCapture::CountBeyond(samples, 1.0f), 0u) << "of " << samples.size();
  EXPECT_GT(testing_support::DiskAudioCapture::Peak(samples, 0), 0.1f) << "and it was not silent";
  double difference = 0.0;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) difference += std::fabs(samples[i] - samples[i + 1]);
  EXPECT_GT(difference, 1.0) << "left and right differ";
}

// The tests here draw only the frame they look at. That frame is the same picture as after every
// frame drawn: the renderer carries nothing of one frame into the next that would show.
TEST_F(WindowTest, AFrameDrawnAfterUndrawnOnesIsThePictureDrawnAfterEveryFrame) {
  const struct {
    const char* name;
    Session::Mode mode;
    std::uint64_t frame;
  } cases[] = {
      {"the title screen", Session::Mode::IDLE, 40},
      {"the bot's run: a kill's pieces and sparks, the perfect strike's words", Session::Mode::AUTOPLAY, 500},
  };
  for (const auto& c : cases) {
    engine::PngImage pictures[2];
    for (int drawEvery = 0; drawEvery < 2; ++drawEvery) {
      TempDir data;  // each session from a new save, so that both play alike
      engine::AppInfo::SetPersistentDataPath(data.Path());
      Session::Options session;
      session.mode = c.mode;
      session.orders.skill = BotSkill::Of(BotSkill::Level::PERFECT);
      session.frameLimit = c.frame + 5;
      m_drawEveryFrame = drawEvery == 1;
      Run(session, {}, 180, 320, c.frame);
      pictures[drawEvery] = m_image;
    }
    ASSERT_EQ(pictures[0].rgba.size(), 180u * 320u * 4u) << c.name;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 320; y += 4) {
      for (int x = 0; x < 180; x += 4) colours.insert(pictures[0].At(x, y));
    }
    EXPECT_GT(colours.size(), 50u) << c.name << ": a drawn scene, not a cleared window";
    EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba) << c.name;
  }
}

TEST_F(WindowTest, PastTheFirstChangeOfZoningTheSkyIsTheNightSky) {
  Session::Options session;
  session.mode = Session::Mode::AUTOPLAY;
  session.orders.skill = BotSkill::Of(BotSkill::Level::PERFECT);
  const float change = m_content->ambience.zoning.zoningDuration + m_content->ambience.zoning.transitionDuration;
  session.frameLimit = static_cast<std::uint64_t>((change + 6.0f) * 60.0f);
  const Session::Outcome outcome = Run(session, {}, 270, 480);
  EXPECT_STREQ(outcome.state, "in game");
  EXPECT_GT(SkyShare(m_content->ambience.zoning.night.slots[0].color), 0.6f) << std::hex << SkyPixel();
}

TEST_F(WindowTest, LosingFocusPausesUnderTheOverlayAndATapGoesOn) {
  float scaleWhilePaused = -1.0f;
  float scaleAfterTap = -1.0f;
  std::optional<engine::UIDump::Line> caption;
  bool overlayAfterTap = true;
  Session::Options session;
  session.frameLimit = 80;
  Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
    if (frame == 10) handles.gameManager->StartGame();
    if (frame == 20) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    if (frame == 30) {
      scaleWhilePaused = scene.GetTime().TimeScale();
      caption = engine::UIDump::Find(scene, PAUSE_CAPTION_PATH, "label");
    }
    if (frame == 40) Push(SDL_MOUSEBUTTONDOWN, 270, 480);
    if (frame == 41) Push(SDL_MOUSEBUTTONUP, 270, 480);
    if (frame == 50) {
      scaleAfterTap = scene.GetTime().TimeScale();
      overlayAfterTap = engine::UIDump::Find(scene, PAUSE_CAPTION_PATH).has_value();
    }
  }, 540, 960, 30);
  EXPECT_EQ(scaleWhilePaused, 0.0f);
  ASSERT_TRUE(caption.has_value());
  EXPECT_EQ(caption->text, FocusPause::CAPTION);
  EXPECT_EQ(scaleAfterTap, 1.0f);
  EXPECT_FALSE(overlayAfterTap);
  // Frame 30 was written: the overlay darkens the sky.
  const std::uint32_t sky = SkyPixel();
  EXPECT_LT((sky >> 8) & 0xFF, Channel(m_content->ambience.zoning.day.slots[0].color.b) - 60) << std::hex << sky;
}

TEST_F(WindowTest, MinimisingOrEscapeDuringARunPausesButEscapeOnTheTitleScreenDoesNot) {
  struct Cause {
    const char* name;
    bool inRun;
    std::function<void()> push;
    float scale;  // the time scale after it
  };
  const Cause causes[] = {
      {"minimised", true, [this] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }, 0.0f},
      {"escape in a run", true, [this] { PushKey(SDLK_ESCAPE); }, 0.0f},
      {"escape on the title screen", false, [this] { PushKey(SDLK_ESCAPE); }, 1.0f},
  };
  for (const Cause& cause : causes) {
    float scale = -1.0f;
    Session::Options session;
    session.frameLimit = 30;
    Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
      if (frame == 5 && cause.inRun) handles.gameManager->StartGame();
      if (frame == 10) cause.push();
      if (frame == 20) scale = scene.GetTime().TimeScale();
    }, 270, 480);
    EXPECT_EQ(scale, cause.scale) << cause.name;
  }
}

// The level sequence's keys come from the keyboard through the window's input: A starts the first
// level in a run, Z is heard but cannot skip it while its enemies walk.
TEST_F(WindowTest, TheKeysAAndZReachTheLevelSequenceInARun) {
  bool started = false;
  int index = -1;
  std::size_t enemies = 0;
  Session::Options session;
  session.frameLimit = 40;
  Run(session, [&](std::uint64_t frame, engine::Scene&, const SceneHandles& handles) {
    if (frame == 5) handles.gameManager->StartGame();
    if (frame == 10) PushKey(SDLK_a);
    if (frame == 20) PushKey(SDLK_z);
    if (frame == 30) {
      started = handles.levelManager->GameStarted();
      index = handles.levelManager->CurrentLevelIndex();
      if (const engine::SceneObject* level = handles.levelManager->CurrentLevel().Get()) enemies = level->Children().size();
    }
  }, 270, 480);
  EXPECT_TRUE(started);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(enemies, m_content->levels.levels[0].enemies.size());
}

// Escape on the shop goes back to the title screen, as the shop's own back button does.
TEST_F(WindowTest, EscapeOnTheShopGoesBackToTheTitleScreen) {
  bool openBefore = false;
  bool openAfter = true;
  float scale = -1.0f;
  Session::Options session;
  session.frameLimit = 30;
  Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
    if (frame == 5) handles.screens.openShop->Click();
    if (frame == 10) {
      openBefore = handles.screens.shopPanel->ActiveInHierarchy();
      PushKey(SDLK_ESCAPE);
    }
    if (frame == 20) {
      openAfter = handles.screens.shopPanel->ActiveInHierarchy();
      scale = scene.GetTime().TimeScale();
    }
  }, 270, 480);
  EXPECT_TRUE(openBefore);
  EXPECT_FALSE(openAfter);
  EXPECT_EQ(scale, 1.0f) << "a menu's Escape is no pause";
}

// Vibration with the window open: a device with rumble rumbles (where there is one); every request
// is counted either way, and the game goes on without one (the offscreen driver has none).
TEST_F(WindowTest, AHitVibratesThroughTheWindowsHapticsOrIsCountedWithoutADevice) {
  std::uint64_t before = 0, after = 0;
  Session::Options session;
  session.frameLimit = 20;
  Run(session, [&](std::uint64_t frame, engine::Scene&, const SceneHandles& handles) {
    if (frame == 10) {
      before = engine::Vibration::Device().RequestCount();
      handles.vibrationManager->Vibrate(0.1f);
      after = engine::Vibration::Device().RequestCount();
    }
  }, 270, 480);
  EXPECT_EQ(after - before, 6u) << "0.1 s at 1/60 s a request";
  EXPECT_FALSE(engine::Vibration::Device().HasHaptics()) << "closed with the window";
}

// A phone's fingers, as SDL hands them to the window: a first launch played by touch alone. A tap on
// the drawn Play button starts the run; taps on the road while an enemy stands in the perfect zone
// end the tutorial and kill; then nobody taps and the enemies end the run, which is saved.
TEST_F(WindowTest, AFirstLaunchPlayedWithFingersKillsAndSavesAScore) {
  std::optional<engine::UIDump::Line> play;
  std::uint64_t liftAt = 0;
  int taps = 0;
  std::uint64_t overAt = 0;
  Session::Options session;
  session.frameLimit = 60 * 120;
  const Session::Outcome outcome = Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
    if (liftAt == frame) PushFinger(SDL_FINGERUP, 0.5f, 0.75f);
    if (frame == 30) {
      play = engine::UIDump::Find(scene, "MainMenuCanvas/TitleScreen/MainButtons/PlayButton", "image");
      ASSERT_TRUE(play.has_value());
      const float x = (static_cast<float>(play->x) + static_cast<float>(play->width) * 0.5f) / 540.0f;
      const float y = (static_cast<float>(play->y) + static_cast<float>(play->height) * 0.5f) / 960.0f;
      PushFinger(SDL_FINGERDOWN, x, y);
      PushFinger(SDL_FINGERUP, x, y);
      return;
    }
    const auto state = handles.gameManager->CurrentGameplayState();
    if (state == game::GameManager::GameplayState::GAMEOVER) {
      if (overAt == 0) overAt = frame;
      if (frame == overAt + 10) Push(SDL_QUIT);
      return;
    }
    if (state != game::GameManager::GameplayState::IN_GAME || taps >= 4 || frame < liftAt + 3) return;
    const float centre = handles.weapon->PerfectOverlapBoxPosition().z;
    const float depth = handles.weapon->PerfectOverlapBoxScale().z;
    for (const auto& pool : handles.enemyPools) {
      for (const auto& enemy : pool->PooledObjects()) {
        if (!enemy || !enemy->ActiveInHierarchy()) continue;
        const float z = enemy->GetTransform().Position().z;
        if (z > centre - depth * 0.5f + 0.6f && z < centre + depth * 0.5f) {
          PushFinger(SDL_FINGERDOWN, 0.5f, 0.75f);
          liftAt = frame + 1;
          ++taps;
          return;
        }
      }
    }
  }, 540, 960);
  EXPECT_EQ(outcome.ending, Session::Ending::CLOSED);
  ASSERT_EQ(outcome.report.runs.size(), 1u) << "Play was tapped and the run ended";
  const RunFigures& runFigures = outcome.report.runs[0];
  EXPECT_TRUE(runFigures.tutorialShown);
  EXPECT_GE(runFigures.kills, 3) << "taps on the road strike";
  EXPECT_GT(runFigures.score, 0.0f);
  const game::GameState saved = game::SaveSystem::Load(m_content->settings.compressedSave);
  EXPECT_EQ(saved.m_bestScore, runFigures.score);
  EXPECT_GT(saved.m_bestScore, 0.0f);
}

// A first run's black bands, as the tutorial's freeze shows them in windows of every shape: each
// reaches across the whole window at its edge, and no counter of the HUD straddles a band's inner
// edge (each lies wholly on the band or wholly off it), so that edge is a clean line of the band's
// colour across the window.
TEST_F(WindowTest, TheTutorialsFreezeShowsItsBandsAcrossTheWindowWithNoCounterAcrossTheirEdge) {
  const struct {
    int width, height;
  } windows[] = {{540, 960}, {960, 540}, {540, 1200}};
  for (const auto& size : windows) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    TempDir data;  // a first launch: the tutorial is still to be played
    engine::AppInfo::SetPersistentDataPath(data.Path());
    std::uint64_t frozenAt = 0;
    std::vector<engine::UIDump::Line> shown;
    Session::Options session;
    session.frameLimit = 60 * 30;
    Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
      if (frame == 30) handles.gameManager->StartGame();
      if (frame > 30 && frozenAt == 0 && scene.GetTime().TimeScale() == 0.0f) {
        frozenAt = frame;
        shown = engine::UIDump::Lines(scene);
      }
      if (frozenAt != 0 && frame == frozenAt + 2) Push(SDL_QUIT);
    }, size.width, size.height);
    ASSERT_NE(frozenAt, 0u) << "the first enemy froze the game for the tutorial";
    const auto find = [&shown](std::string_view path) -> std::optional<engine::UIDump::Line> {
      for (const engine::UIDump::Line& line : shown) {
        if (line.path == path) return line;
      }
      return std::nullopt;
    };
    const auto top = find("InGameCanvas/Tutorial/TopBand");
    const auto bottom = find("InGameCanvas/Tutorial/BottomBand");
    ASSERT_TRUE(top && bottom) << "the bands show";
    EXPECT_TRUE(find("InGameCanvas/Tutorial/TutorialText").has_value());
    for (const engine::UIDump::Line* band : {&*top, &*bottom}) {
      EXPECT_EQ(band->x, 0) << band->path;
      EXPECT_EQ(band->width, size.width) << band->path;
    }
    EXPECT_EQ(top->y, 0);
    EXPECT_EQ(bottom->y + bottom->height, size.height);
    // Screen rows of each band's inner edge, 1 pixel inside it.
    const struct {
      const engine::UIDump::Line& band;
      int edgeRow;
    } edges[] = {{*top, top->y + top->height - 2}, {*bottom, bottom->y + 1}};
    for (const auto& edge : edges) {
      const int bandTop = edge.band.y, bandBottom = edge.band.y + edge.band.height;
      for (const engine::UIDump::Line& widget : shown) {
        if (widget.path.rfind("InGameCanvas/Hud/", 0) != 0) continue;
        const int widgetTop = widget.y, widgetBottom = widget.y + widget.height;
        const bool on = widgetTop >= bandTop - 1 && widgetBottom <= bandBottom + 1;
        const bool off = widgetTop >= bandBottom - 1 || widgetBottom <= bandTop + 1;
        EXPECT_TRUE(on || off) << widget.path << " at rows " << widgetTop << " to " << widgetBottom << " crosses "
                               << edge.band.path << " (rows " << bandTop << " to " << bandBottom << ")";
      }
      int other = 0;
      for (int x = 0; x < m_image.width; ++x) other += Near(m_image.At(x, edge.edgeRow), engine::Color::Black(), 8) ? 0 : 1;
      EXPECT_EQ(other, 0) << "pixels not of the band along the inner edge of " << edge.band.path << ", row " << edge.edgeRow;
    }
  }
}

// The screens that cover the scene cover all of it in a landscape window too, not the portrait
// column the canvases are laid out in: the game over's dimmer and the advert's card reach every edge.
TEST_F(WindowTest, InALandscapeWindowTheGameOverAndTheAdvertCoverTheWholeWindow) {
  testing_support::SaveIn(m_data.Path(), testing_support::ShippedNewSave(), m_content->settings.compressedSave);
  engine::AppInfo::SetPersistentDataPath(m_data.Path());
  constexpr int WIDTH = 960, HEIGHT = 540;
  std::optional<engine::UIDump::Line> dimmer, card;
  std::uint64_t overAt = 0, advertAt = 0;
  Session::Options session;
  session.frameLimit = 60 * 60;
  Run(session, [&](std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles) {
    if (frame == 30) handles.gameManager->StartGame();
    if (frame == 90) handles.gameManager->GameOver();
    if (overAt == 0 && handles.gameManager->CurrentGameplayState() == game::GameManager::GameplayState::GAMEOVER) overAt = frame;
    if (overAt != 0 && frame == overAt + 10) dimmer = engine::UIDump::Find(scene, "GameOverCanvas/GameOverScreen", "image");
    if (overAt != 0 && advertAt == 0 && handles.advertButton->IsActive() && handles.screens.advert->Click()) advertAt = frame;
    if (advertAt != 0 && frame == advertAt + 5) {
      card = engine::UIDump::Find(scene, "AdvertCanvas/AdvertCard", "image");
      Push(SDL_QUIT);
    }
  }, WIDTH, HEIGHT);
  ASSERT_NE(overAt, 0u) << "the run ended";
  ASSERT_NE(advertAt, 0u) << "the advert was asked for";
  for (const auto* shown : {&dimmer, &card}) {
    ASSERT_TRUE(shown->has_value());
    const engine::UIDump::Line& line = **shown;
    EXPECT_EQ(line.x, 0) << line.path;
    EXPECT_EQ(line.y, 0) << line.path;
    EXPECT_EQ(line.width, WIDTH) << line.path;
    EXPECT_EQ(line.height, HEIGHT) << line.path;
  }
  // The pixels agree: the window's left and right edges are the card's colour, not the scene's.
  for (const int x : {0, WIDTH - 1}) {
    EXPECT_TRUE(Near(m_image.At(x, HEIGHT / 2), engine::Color{0.06f, 0.07f, 0.1f, 1.0f}, 8)) << "column " << x;
  }
}

TEST_F(WindowTest, ClosingTheWindowDuringARunLeavesTheSaveAsItWas) {
  testing_support::SaveIn(m_data.Path(), testing_support::ShippedNewSave(), m_content->settings.compressedSave);
  engine::AppInfo::SetPersistentDataPath(m_data.Path());
  const std::string before = testing_support::ReadFile(game::SaveSystem::GetSavePath());
  ASSERT_FALSE(before.empty());
  Session::Options session;
  session.mode = Session::Mode::AUTOPLAY;
  const Session::Outcome outcome = Run(session, [&](std::uint64_t frame, engine::Scene&, const SceneHandles&) {
    if (frame == 400) Push(SDL_QUIT);
  }, 270, 480);
  EXPECT_EQ(outcome.ending, Session::Ending::CLOSED);
  EXPECT_EQ(outcome.frames, 399u);
  EXPECT_STREQ(outcome.state, "in game");
  EXPECT_EQ(testing_support::ReadFile(game::SaveSystem::GetSavePath()), before);
  EXPECT_FALSE(engine::Url::HasOpener());
}

// The recorded taps were made on another screen: mapped onto this window's, they hit the same buttons
// and the same road, and the replay plays the recorded runs.
TEST_F(WindowTest, AHeadlessRecordingReplayedInAWindowOfAnySizePlaysItsRuns) {
  const Recording recording = Recording::Read(BLADEWOOD_TEST_DATA_DIR "/recordings/good-two-runs.json");
  ASSERT_EQ(recording.screen, Recording::HEADLESS_SCREEN);
  const struct {
    int width, height;
  } windows[] = {{540, 960}, {360, 640}, {720, 1280}, {960, 540}};
  for (const auto& size : windows) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    TempDir data;  // the save the recording started from: none
    engine::AppInfo::SetPersistentDataPath(data.Path());
    Session::Options options;
    options.mode = Session::Mode::REPLAY;
    options.replay = &recording;
    const Session::Outcome outcome = Run(options, {}, size.width, size.height);
    EXPECT_EQ(outcome.ending, Session::Ending::DONE);
    ASSERT_EQ(outcome.report.runs.size(), 2u);
    EXPECT_EQ(outcome.report.runs[0].score, 1297.0f);  // as its stored report says
    EXPECT_EQ(outcome.report.runs[1].score, 1699.0f);
  }
}

TEST_F(WindowTest, ARecordingMadeInAWindowReplaysInAWindowOfAnotherSize) {
  Session::Options autoplay;
  autoplay.mode = Session::Mode::AUTOPLAY;
  autoplay.seed = 11;
  autoplay.orders.maxSeconds = 20.0f;
  const Session::Outcome recorded = Run(autoplay, {}, 720, 1280);
  ASSERT_EQ(recorded.ending, Session::Ending::DONE);
  ASSERT_EQ(recorded.report.runs.size(), 1u);
  ASSERT_GT(recorded.report.runs[0].kills, 0);
  const Recording recording = Recording::FromJson(recorded.recording.ToJson(), "windowed.json");
  EXPECT_EQ(recording.screen, (engine::Vector2{720.0f, 1280.0f}));

  const struct {
    int width, height;
  } windows[] = {{540, 960}, {1080, 1080}};
  for (const auto& size : windows) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    TempDir data;
    engine::AppInfo::SetPersistentDataPath(data.Path());
    Session::Options replay;
    replay.mode = Session::Mode::REPLAY;
    replay.replay = &recording;
    const Session::Outcome outcome = Run(replay, {}, size.width, size.height);
    EXPECT_EQ(outcome.ending, Session::Ending::DONE);
    ASSERT_EQ(outcome.report.runs.size(), 1u);
    EXPECT_EQ(outcome.report.runs[0].score, recorded.report.runs[0].score);
    EXPECT_EQ(outcome.report.runs[0].kills, recorded.report.runs[0].kills);
  }
}

}  // namespace
}  // namespace app
