/*
 * Checks that Vibration counts every request, with or without a device, and passes requests on
 * only while it holds one. The test hands over a fake pad that writes to the test's own variables,
 * so what it was asked can still be read after the pad is destroyed.
 */
#include "engine/device/Vibration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device/HapticDevice.h"

namespace {

// A rumbling device as the front end would hand one in: what it was asked, and whether it is closed.
struct Pad : engine::HapticDevice {
  struct Request {
    float strength;
    std::uint32_t milliseconds;
  };
  // Pointers to the test's variables, which must outlive the pad: its destructor writes through
  // closed.
  std::vector<Request>* rumbles;
  bool* closed;
  Pad(std::vector<Request>& r, bool& c) : rumbles(&r), closed(&c) {}
  ~Pad() override { *closed = true; }
  void Rumble(float strength, std::uint32_t milliseconds) override { rumbles->push_back({strength, milliseconds}); }
};

struct VibrationTest : ::testing::Test {
  engine::Vibration& vibration = engine::Vibration::Device();
  // The tests expect absolute counts on a shared object, so each starts from zero.
  void SetUp() override { vibration.ResetCount(); }
  void TearDown() override { vibration.SetHaptics(nullptr); }
};

TEST_F(VibrationTest, EveryRequestIsCountedAndRumblesTheDeviceHandedIn) {
  vibration.Vibrate();
  EXPECT_EQ(vibration.RequestCount(), 1u) << "counted without a device";

  std::vector<Pad::Request> rumbles;
  bool closed = false;
  vibration.SetHaptics(std::make_unique<Pad>(rumbles, closed));
  EXPECT_TRUE(vibration.HasHaptics());
  vibration.Vibrate();
  vibration.Vibrate();
  // One request before the pad came and two after make 3, but only the last two rumbled.
  EXPECT_EQ(vibration.RequestCount(), 3u);
  ASSERT_EQ(rumbles.size(), 2u);
  EXPECT_FLOAT_EQ(rumbles[0].strength, engine::Vibration::RUMBLE_STRENGTH);
  EXPECT_EQ(rumbles[0].milliseconds, engine::Vibration::RUMBLE_MILLISECONDS);

  vibration.SetHaptics(nullptr);  // the window closes
  EXPECT_TRUE(closed) << "the device is closed with the window";
  EXPECT_FALSE(vibration.HasHaptics());
  // With the pad gone the count still rises to 4, while the rumbles stay at 2.
  vibration.Vibrate();
  EXPECT_EQ(rumbles.size(), 2u);
  EXPECT_EQ(vibration.RequestCount(), 4u);
}

}  // namespace
