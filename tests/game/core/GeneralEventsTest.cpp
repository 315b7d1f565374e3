/*
 * Calls each operation of GeneralEventsSender and checks which static event of GeneralEvents it
 * raises. Heard subscribes one handler per event and notes a word for each call, so a missing,
 * wrong or extra event shows up in the list. The handlers must be taken off again before the
 * listener goes out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/GeneralEvents.h"
#include "game/core/GeneralEventsSender.h"

using game::GeneralEvents;
using game::GeneralEventsSender;

namespace {

struct Heard {
  std::vector<std::string> names;
  void Opened() { names.push_back("opened"); }
  void Closed() { names.push_back("closed"); }
  void Contact() { names.push_back("contact"); }
  void Eula() { names.push_back("eula"); }
  void Sound() { names.push_back("sound"); }
  void Vibration() { names.push_back("vibration"); }
  void Replay() { names.push_back("replay"); }

  void SubscribeAll() {
    GeneralEvents::OnCustomizationOpened.Subscribe<&Heard::Opened>(this);
    GeneralEvents::OnCustomizationClosed.Subscribe<&Heard::Closed>(this);
    GeneralEvents::OnContactUsClicked.Subscribe<&Heard::Contact>(this);
    GeneralEvents::OnEulaClicked.Subscribe<&Heard::Eula>(this);
    GeneralEvents::OnSoundOptionSwitched.Subscribe<&Heard::Sound>(this);
    GeneralEvents::OnVibrationOptionSwitched.Subscribe<&Heard::Vibration>(this);
    GeneralEvents::OnReplayClicked.Subscribe<&Heard::Replay>(this);
  }
  // Each line names the same handler and object as in SubscribeAll. The events are static and
  // outlive this object, so a handler left behind would be called on a dead one.
  void UnsubscribeAll() {
    GeneralEvents::OnCustomizationOpened.Unsubscribe<&Heard::Opened>(this);
    GeneralEvents::OnCustomizationClosed.Unsubscribe<&Heard::Closed>(this);
    GeneralEvents::OnContactUsClicked.Unsubscribe<&Heard::Contact>(this);
    GeneralEvents::OnEulaClicked.Unsubscribe<&Heard::Eula>(this);
    GeneralEvents::OnSoundOptionSwitched.Unsubscribe<&Heard::Sound>(this);
    GeneralEvents::OnVibrationOptionSwitched.Unsubscribe<&Heard::Vibration>(this);
    GeneralEvents::OnReplayClicked.Unsubscribe<&Heard::Replay>(this);
  }
};

TEST(GeneralEvents, EachSenderOperationRaisesExactlyItsOwnEvent) {
  engine::Scene scene;
  auto& sender = scene.CreateObject("Sender").AddComponent<GeneralEventsSender>();
  scene.Load();
  // Each row pairs a call with the one word it must produce; SetCustomizationActive has two rows
  // because its argument chooses the event.
  const struct {
    std::function<void()> call;
    const char* heard;
  } cases[] = {
      {[&] { sender.SetCustomizationActive(true); }, "opened"},
      {[&] { sender.SetCustomizationActive(false); }, "closed"},
      {[&] { sender.ContactUs(); }, "contact"},
      {[&] { sender.CheckEULA(); }, "eula"},
      {[&] { sender.ToggleAudio(); }, "sound"},
      {[&] { sender.ToggleVibration(); }, "vibration"},
      {[&] { sender.Replay(); }, "replay"},
  };
  Heard heard;
  heard.SubscribeAll();
  for (const auto& c : cases) {
    // The list is emptied before each call, so the comparison also catches a second event raised
    // by the same call.
    heard.names.clear();
    c.call();
    EXPECT_EQ(heard.names, (std::vector<std::string>{c.heard}));
  }
  heard.UnsubscribeAll();
  for (const auto& c : cases) c.call();  // nobody listens: nothing happens
  // The one name left is "replay" from the last pass of the loop above; the calls after
  // unsubscribing added nothing.
  EXPECT_EQ(heard.names.size(), 1u);
}

}  // namespace
