// The bot on a display faster than the headless 60 frames a second (a 240 Hz monitor, as a window may
// run): what it waits for on the screens it waits for in time, so it still takes the advert offered
// after each run, whose button becomes usable a game second after the game-over screen appears, the
// last run's too (the session does not end before).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/BotSkill.h"
#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "app/session/FrameDriver.h"
#include "app/session/Session.h"
#include "engine/device/AppInfo.h"
#include "engine/input/ScriptedInputSource.h"
#include "support/TempDir.h"

namespace {

// A front end that shows nothing and whose every frame lasts 1/240 s of real time. Only a test
// needs it: no machine of the test farm has such a screen.
class FastDisplay : public app::FrameDriver {
public:
  static constexpr float STEP = 1.0f / 240.0f;

  void PrepareScene(engine::Scene&) override {}
  std::unique_ptr<engine::InputSource> MakeInput(bool) override { return std::make_unique<engine::ScriptedInputSource>(); }
  void SceneBuilt(engine::Scene&, const app::SceneHandles&) override {}
  std::optional<float> BeginFrame(engine::Scene&) override { return STEP; }
  void EndFrame(engine::Scene&, std::uint64_t) override {}
  void SessionOver(engine::Scene&) override {}
  bool ReportOutputs() override { return true; }
};

TEST(FastDisplay, TheBotTakesTheAdvertAfterEveryRunAt240FramesASecond) {
  testing_support::TempDir data;
  engine::AppInfo::SetPersistentDataPath(data.Path());
  const app::Content content = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  FastDisplay display;
  app::Session::Options session;
  session.mode = app::Session::Mode::AUTOPLAY;
  session.orders.skill = app::BotSkill::Of(app::BotSkill::Level::POOR);
  session.orders.runs = 2;
  session.orders.maxSeconds = 10.0f;
  session.orders.adverts = app::AutoplayBot::Adverts::WATCH;
  session.driver = &display;
  const app::Session::Outcome outcome = app::Session::Run(
      [&content](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
        return app::MainScene::Build(scene, content, std::move(input));
      },
      session);
  engine::AppInfo::ResetPersistentDataPath();

  ASSERT_EQ(outcome.ending, app::Session::Ending::DONE);
  ASSERT_EQ(outcome.report.runs.size(), 2u);
  // The session ends with the last run's game-over screen once its advert is done with: that one
  // too was waited for, and watched to its end.
  for (const app::RunFigures& run : outcome.report.runs) {
    EXPECT_GT(run.computedCurrency, 0);
    EXPECT_EQ(run.adReward, run.computedCurrency) << "the advert after the run was watched to its end";
  }
}

}  // namespace
