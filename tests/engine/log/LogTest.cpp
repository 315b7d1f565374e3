/*
 * Checks that a log capture records both channels together with the object a message came from,
 * and that captures nest. While the inner one lives it takes the messages alone; when it ends,
 * they go to the outer one again.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace {

TEST(Log, TheCaptureSeesBothChannelsWithTheirContextAndRestoresThePreviousSink) {
  engine::Scene scene;
  engine::SceneObject& manager = scene.CreateObject("Manager");
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::Log::Info("hello", &manager);
    engine::Log::Error("broken");
    ASSERT_EQ(inner.Entries().size(), 2u);
    EXPECT_EQ(inner.Entries()[0].contextName, "Manager");
    EXPECT_EQ(inner.Entries()[0].context, &manager);
    EXPECT_EQ(inner.Messages(engine::LogChannel::ERROR), (std::vector<std::string>{"broken"}));
  }
  engine::Log::Info("after");
  EXPECT_TRUE(outer.Contains(engine::LogChannel::INFO, "after"));
  // One entry only: the two messages logged in the inner scope never reached the outer capture.
  EXPECT_EQ(outer.Entries().size(), 1u);
}

}  // namespace
