/*
 * Sends messages through DebugLogger's static calls and reads back the text, channel and context
 * that a LogCapture recorded. The calls differ in style tags, in the optional caller that adds a
 * prefix, and in the level compared with a shared static maximum. The helpers that shorten paths
 * and signatures for that prefix are also checked directly.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/DebugLogger.h"

using engine::LogChannel;
using game::DebugLogger;

namespace {

struct DebugLoggerTest : ::testing::Test {
  engine::LogCapture capture;
  engine::Scene scene;
};

TEST_F(DebugLoggerTest, StylesWrapTheTextAndChooseTheChannel) {
  DebugLogger::LogCriticalError("x");
  DebugLogger::LogError("plain");
  DebugLogger::LogInfo("note");
  DebugLogger::LogStep("step");
  EXPECT_EQ(capture.Messages(LogChannel::ERROR), (std::vector<std::string>{"<b><color=red>x</color></b>", "plain"}));
  EXPECT_EQ(capture.Messages(LogChannel::INFO), (std::vector<std::string>{"<i>note</i>", "<b>step</b>"}));
}

TEST_F(DebugLoggerTest, ACallerAddsTheVerbosePrefixAndBecomesTheContext) {
  engine::SceneObject& manager = scene.CreateObject("Manager");
  // The call site is passed by hand here, so the expected text does not depend on this file. The
  // style tags enclose the prefix as well as the message.
  DebugLogger::LogStep("Loading", &manager, "Load", "a/b/Saver.ext", 42);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].message, "<b>Manager - Saver.ext (Load method, line 42) : Loading</b>");
  EXPECT_EQ(capture.Entries()[0].context, &manager);
}

TEST_F(DebugLoggerTest, TheCallSiteIsCapturedWithoutTheCallerWritingItOut) {
  engine::SceneObject& manager = scene.CreateObject("Manager");
  // The Log call must stay on the very next line, or the expected number is wrong. TestBody is the
  // method GoogleTest generates for a test's body.
  const int line = __LINE__ + 1;
  DebugLogger::Log("hello", 0, &manager);
  ASSERT_EQ(capture.Entries().size(), 1u);
  const std::string expected = "Manager - DebugLoggerTest.cpp (TestBody method, line " + std::to_string(line) + ") : hello";
  EXPECT_EQ(capture.Entries()[0].message, expected);
}

TEST_F(DebugLoggerTest, LevelsFilterLogButNeverErrors) {
  DebugLogger::Log("x", 3);
  EXPECT_TRUE(capture.Entries().empty());
  // The limit is inclusive: with the maximum at 2, level 2 passes and level 3 is dropped.
  DebugLogger::Log("x", 2);
  EXPECT_EQ(capture.Messages(LogChannel::INFO), (std::vector<std::string>{"x"}));

  DebugLogger::ms_debugLoggerMaxLevel = 0;
  DebugLogger::LogStep("hidden");
  DebugLogger::LogInfo("hidden");
  DebugLogger::LogError("shown");
  DebugLogger::LogCriticalError("shown");
  // The maximum is static, so it is put back for the tests that run later in the same process.
  DebugLogger::ms_debugLoggerMaxLevel = 2;
  // The one entry is the earlier "x"; the two hidden calls added nothing.
  EXPECT_EQ(capture.Messages(LogChannel::INFO).size(), 1u);
  EXPECT_EQ(capture.Messages(LogChannel::ERROR).size(), 2u);
}

TEST_F(DebugLoggerTest, FileNamesAndMethodNamesAreReducedToTheirLastPart) {
  const struct {
    const char* path;
    const char* name;
  } files[] = {{"a/b/Saver.ext", "Saver.ext"}, {"C:\\src\\Game.cs", "Game.cs"}, {"Plain.cpp", "Plain.cpp"}, {"", ""}};
  for (const auto& f : files) EXPECT_EQ(DebugLogger::DebugData::ExtractFileName(f.path), f.name);
  EXPECT_EQ(DebugLogger::MethodName("void game::Saver::Load(int)"), "Load");
  EXPECT_EQ(DebugLogger::MethodName("int main()"), "main");
}

TEST_F(DebugLoggerTest, ADestroyedCallerCountsAsNoCaller) {
  engine::SceneObject& doomed = scene.CreateObject("Doomed");
  DebugLogger::DebugData data;
  data.SetData(&doomed, "x", "M", "f.cpp", 1);
  EXPECT_TRUE(data.HasCaller());
  scene.Destroy(doomed);
  // The data outlives its caller here; after this frame it must report no caller and an empty
  // name.
  scene.Frame();
  EXPECT_FALSE(data.HasCaller());
  EXPECT_EQ(data.GetCallerName(), "");
}

}  // namespace
