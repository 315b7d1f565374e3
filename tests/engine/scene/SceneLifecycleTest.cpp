/*
 * Pins down the order in which a scene calls its components' hooks, from authoring through
 * loading, activation, frames and destruction to teardown. The tests build a scene of their own,
 * usually with probes that write "name.moment" into a shared journal, and compare that journal
 * with the exact sequence expected. Objects made before Load stay silent; Load creates and enables
 * them, and Frame then runs first frames, per-frame calls, physics steps and pending destroys. The
 * journal is declared before the scene because the scene's teardown still writes to it. Small
 * helper components change the scene from inside a hook, to check the walks that are under way at
 * that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Template.h"
#include "support/ProbeComponent.h"

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using testing_support::ProbeComponent;
using Journal = std::vector<std::string>;

namespace {

// Deactivates its own object when created, as a component hidden on some platforms does.
class HideOnCreate : public engine::Component {
protected:
  // Runs in the middle of the creation pass, so components added later to the same object find it
  // inactive when their turn comes.
  void OnCreated() override { GetObject().SetActive(false); }
};

// Activates another object from its first frame, the way pools fill themselves.
class ActivateOnFirstFrame : public engine::Component {
public:
  // Must be set before the first frame, since the hook follows it without a check.
  Ref<SceneObject> target;

protected:
  // The target is created and enabled inside this call, while the scene is still handing out first
  // frames.
  void OnFirstFrame() override { target->SetActive(true); }
};

// Fills the scene with new objects when enabled, as a pool filled from a listener would: the
// scene's own lists grow while it is walking an activation.
class FillOnEnable : public engine::Component {
public:
  // The journal is kept by reference and handed on to the probes made later, so it must outlive
  // them.
  FillOnEnable(Journal& journal, int count) : m_journal(journal), m_count(count) {}

protected:
  void OnEnabled() override {
    for (int i = 0; i < m_count; ++i) {
      // The new objects have no parent, so they lie outside the subtree being activated. The scene
      // is already loaded, so each probe is created and enabled within its own AddComponent call.
      GetScene().CreateObject("Filled").AddComponent<ProbeComponent>(m_journal, "filled");
    }
  }

private:
  Journal& m_journal;
  int m_count;
};

TEST(SceneLifecycle, LoadCreatesEverythingThenEnablesEverythingThenRunsFirstFramesAtTheFirstFrame) {
  Journal journal;
  Scene scene;
  SceneObject& a = scene.CreateObject("A");
  a.AddComponent<ProbeComponent>(journal, "a1");
  a.AddComponent<ProbeComponent>(journal, "a2");
  SceneObject& b = scene.CreateObject("B", &a);
  b.AddComponent<ProbeComponent>(journal, "b");
  EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is authored";

  scene.Load();
  // Creation finishes for the whole scene before enabling starts, so an OnEnabled may count on the
  // other active objects' components having been created. Within each pass an object's components
  // go in the order they were added, ahead of its child's.
  EXPECT_EQ(journal, (Journal{"a1.created", "a2.created", "b.created", "a1.enabled", "a2.enabled", "b.enabled"}));

  journal.clear();
  scene.Frame();
  EXPECT_EQ(journal, (Journal{"a1.first", "a2.first", "b.first"}));
}

TEST(SceneLifecycle, DeactivatingAParentDisablesTheWholeSubtreeInsideTheCall) {
  Journal journal;
  Scene scene;
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& child = scene.CreateObject("Child", &parent);
  SceneObject& grandChild = scene.CreateObject("GrandChild", &child);
  parent.AddComponent<ProbeComponent>(journal, "parent");
  grandChild.AddComponent<ProbeComponent>(journal, "grandChild");
  scene.Load();
  scene.Frame();
  journal.clear();

  parent.SetActive(false);
  EXPECT_EQ(journal, (Journal{"parent.disabled", "grandChild.disabled"}));
  // Only the effective state follows the parent. The grandchild's own flag stays on, which is why
  // reactivating the parent below brings it back without touching it.
  EXPECT_FALSE(grandChild.ActiveInHierarchy());
  EXPECT_TRUE(grandChild.ActiveSelf());

  journal.clear();
  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"parent.enabled", "grandChild.enabled"})) << "created once only, first frame once only";
}

TEST(SceneLifecycle, AnObjectInactiveAtLoadIsCreatedAtItsFirstActivation) {
  Journal journal;
  Scene scene;
  SceneObject& hidden = scene.CreateObject("Hidden");
  hidden.AddComponent<ProbeComponent>(journal, "hidden");
  // Switched off before Load, so the loading pass goes by it without even creating its component.
  hidden.SetActive(false);
  scene.Load();
  scene.Frame();
  EXPECT_TRUE(journal.empty());

  // Activation outside a frame does the late creation and the enabling inside the call; only the
  // first frame waits for the next Frame.
  hidden.SetActive(true);
  EXPECT_EQ(journal, (Journal{"hidden.created", "hidden.enabled"}));
  scene.Frame();
  EXPECT_EQ(journal.back(), "hidden.first");
}

TEST(SceneLifecycle, ADisabledComponentIsCreatedButNotEnabled) {
  Journal journal;
  Scene scene;
  SceneObject& object = scene.CreateObject("Object");
  auto& probe = object.AddComponent<ProbeComponent>(journal, "probe");
  // The component's own switch holds back OnEnabled and the frame calls but not OnCreated, unlike
  // an inactive object, which holds back creation too.
  probe.SetEnabled(false);
  scene.Load();
  scene.Frame();
  EXPECT_EQ(journal, (Journal{"probe.created"}));
  EXPECT_EQ(probe.frames, 0);

  probe.SetEnabled(true);
  scene.Frame();
  EXPECT_EQ(journal, (Journal{"probe.created", "probe.enabled", "probe.first"}));
  // The first frame and the first OnFrame fall in the same Frame call, so the count is already 1.
  EXPECT_EQ(probe.frames, 1);
}

TEST(SceneLifecycle, AComponentThatHidesItsObjectWhenCreatedIsNeverEnabled) {
  Journal journal;
  Scene scene;
  SceneObject& object = scene.CreateObject("Object");
  // The order of these two matters: hooks run in the order components were added, so the probe
  // would be created before the object went inactive if it came first.
  object.AddComponent<HideOnCreate>();
  object.AddComponent<ProbeComponent>(journal, "probe");
  scene.Load();
  scene.Frame();
  EXPECT_TRUE(journal.empty()) << "the object went inactive before the probe's turn came";
  EXPECT_FALSE(object.ActiveSelf());

  // The hiding component has had its OnCreated and does not get it again; a second call would hide
  // the object once more and the probe would not be enabled.
  object.SetActive(true);
  EXPECT_EQ(journal, (Journal{"probe.created", "probe.enabled"}));
}

TEST(SceneLifecycle, ObjectsActivatedDuringFirstFramesGetTheirFirstFrameInTheSameFrame) {
  Journal journal;
  Scene scene;
  SceneObject& pooled = scene.CreateObject("Pooled");
  auto& probe = pooled.AddComponent<ProbeComponent>(journal, "pooled");
  pooled.SetActive(false);
  // The pool comes after the pooled object in the scene, so the activation concerns an object
  // whose place precedes that of the component activating it.
  scene.CreateObject("Pool").AddComponent<ActivateOnFirstFrame>().target = &pooled;
  scene.Load();
  scene.Frame();
  EXPECT_EQ(journal, (Journal{"pooled.created", "pooled.enabled", "pooled.first"}));
  // The late first frame is served before the per-frame calls of this same Frame, so the probe
  // already counts one.
  EXPECT_EQ(probe.frames, 1);
}

TEST(SceneLifecycle, AnActivationThatAddsHundredsOfComponentsStillEnablesTheRestOfItsSubtreeOnce) {
  // Far more components than the scene had room for, added while it walks the activated subtree.
  constexpr int ADDED = 600;
  Journal journal;
  Scene scene;
  SceneObject& pooled = scene.CreateObject("Pooled");
  pooled.AddComponent<ProbeComponent>(journal, "before");
  // Sits between "before" and the child's "after", so the scene's lists grow when part of the
  // subtree is enabled and part is still waiting.
  pooled.AddComponent<FillOnEnable>(journal, ADDED);
  SceneObject& child = scene.CreateObject("Child", &pooled);
  child.AddComponent<ProbeComponent>(journal, "after");
  pooled.SetActive(false);
  scene.Load();
  scene.Frame();
  EXPECT_TRUE(journal.empty());

  pooled.SetActive(true);
  // The subtree is created in full before its enabling starts, hence "after.created" ahead of
  // "before.enabled". The filling component writes nothing itself, but its OnEnabled adds 600
  // created and enabled pairs before the walk goes on to "after", which makes 3 + 1200 + 1 = 1204
  // entries.
  Journal expected{"before.created", "after.created", "before.enabled"};
  for (int i = 0; i < ADDED; ++i) {
    expected.push_back("filled.created");
    expected.push_back("filled.enabled");
  }
  expected.push_back("after.enabled");
  EXPECT_EQ(journal, expected);

  journal.clear();
  scene.Frame();
  // Counts instead of a sequence: what matters here is that growth neither loses a first frame nor
  // gives one twice, not the order among them.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "filled.first"), ADDED);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "before.first"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.first"), 1);
}

TEST(SceneLifecycle, InstantiateBuildsTheWholeTreeBeforeAnyComponentRuns) {
  Journal journal;
  Scene scene;
  // A value no child count can take, so the check fails if OnCreated never ran.
  int childrenSeenAtCreation = -1;
  struct CountChildren : engine::Component {
    int* seen = nullptr;
    void OnCreated() override { *seen = static_cast<int>(GetObject().Children().size()); }
  };
  engine::Template recipe("Enemy", [&](SceneObject& root) {
    // Added before either child exists. If components ran as soon as they were added, this one
    // would see 0 children instead of 2.
    root.AddComponent<CountChildren>().seen = &childrenSeenAtCreation;
    scene.CreateObject("Head", &root).AddComponent<ProbeComponent>(journal, "head");
    scene.CreateObject("Torso", &root);
  });
  // Loads an empty scene, so that the instances made below come alive inside Instantiate rather
  // than waiting for a load.
  scene.Load();

  SceneObject& instance = scene.Instantiate(recipe, engine::Vector3{1, 2, 3}, engine::Quaternion::Identity());
  EXPECT_EQ(childrenSeenAtCreation, 2);
  EXPECT_EQ(journal, (Journal{"head.created", "head.enabled"}));
  // Compares addresses: the instance points back to this very template, not to a copy of it.
  EXPECT_EQ(instance.SourceTemplate(), &recipe);
  EXPECT_EQ(instance.GetTransform().Position(), (engine::Vector3{1, 2, 3}));

  journal.clear();
  // The false asks for an instance that starts inactive, so not even OnCreated runs.
  scene.Instantiate(recipe, nullptr, false);
  EXPECT_TRUE(journal.empty()) << "an inactive instance runs nothing";
}

TEST(SceneLifecycle, DestroyWaitsForTheEndOfTheFrameThenEmptiesEveryRef) {
  Journal journal;
  Scene scene;
  SceneObject& doomed = scene.CreateObject("Doomed");
  SceneObject& child = scene.CreateObject("Child", &doomed);
  auto& probe = child.AddComponent<ProbeComponent>(journal, "child");
  scene.Load();
  scene.Frame();
  Ref<SceneObject> objectRef = &doomed;
  Ref<ProbeComponent> componentRef = &probe;
  journal.clear();

  // Copied now because the probe is gone after the next Frame; reading it through the reference
  // then would touch a dead object.
  const int framesBefore = probe.frames;
  scene.Destroy(doomed);
  EXPECT_TRUE(objectRef) << "still there until the frame ends";
  EXPECT_TRUE(componentRef);
  EXPECT_TRUE(journal.empty());

  scene.Frame();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  // Destroying the parent takes the child along, and its component still hears disabled before
  // destroyed.
  EXPECT_EQ(journal, (Journal{"child.disabled", "child.destroyed"}));
  EXPECT_EQ(framesBefore, 1);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(SceneLifecycle, DestroyedComponentsHearDisabledThenDestroyed) {
  Journal journal;
  Scene scene;
  SceneObject& object = scene.CreateObject("Object");
  auto& gone = object.AddComponent<ProbeComponent>(journal, "gone");
  object.AddComponent<ProbeComponent>(journal, "kept");
  scene.Load();
  scene.Frame();
  journal.clear();

  // Destroys one component and leaves its object alive. The reference to it must not be used after
  // the next Frame.
  scene.Destroy(gone);
  scene.Frame();
  EXPECT_EQ(journal, (Journal{"gone.disabled", "gone.destroyed"}));
  EXPECT_EQ(object.Components().size(), 1u);
  // Both components have the same type, so the lookup has to give the survivor, now first in the
  // object's list.
  EXPECT_EQ(object.GetComponent<ProbeComponent>(), object.Components().front().get());
}

// After a destroy the scene's list closes up: the components after the destroyed one still run
// each frame, and stop when disabled or deactivated, whichever place they now have.
TEST(SceneLifecycle, ComponentsAfterADestroyedOneRunAndStopAsBefore) {
  Journal journal;
  Scene scene;
  std::vector<ProbeComponent*> probes;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    probes.push_back(&scene.CreateObject(name).AddComponent<ProbeComponent>(journal, name));
  }
  scene.Load();
  scene.Frame();
  // This leaves probes[1] dangling once the next Frame ends, which is why the counts below leave
  // index 1 out.
  scene.Destroy(probes[1]->GetObject());
  scene.Frame();  // b goes at the end of this frame
  const auto frames = [&probes] {
    std::vector<int> counts;
    for (std::size_t i : {0u, 2u, 3u, 4u}) counts.push_back(probes[i]->frames);
    return counts;
  };
  // Two frames for each survivor: the frame that removed b skipped none of its neighbours.
  EXPECT_EQ(frames(), (std::vector<int>{2, 2, 2, 2}));

  // One is stopped through the component and one through its object, so both routes must find the
  // right entry after the places have shifted. A stale place would stop a neighbour instead, and
  // the counts of a and d would show it.
  probes[4]->SetEnabled(false);
  probes[2]->GetObject().SetActive(false);
  scene.Frame();
  EXPECT_EQ(frames(), (std::vector<int>{3, 2, 3, 2})) << "c and e stopped, a and d went on";

  probes[4]->SetEnabled(true);
  probes[2]->GetObject().SetActive(true);
  scene.Frame();
  // One frame more for each of the four: a and d go from 3 to 4, c and e from 2 to 3.
  EXPECT_EQ(frames(), (std::vector<int>{4, 3, 4, 3}));
}

// Components with nothing to do each frame (no OnFrame, no OnPhysicsStep of their own).
class Idle : public engine::Component {};

// From its OnFrame, switches the given components on and off, once: a frame's walk meets each
// component as it stands when the walk reaches it.
class Switcher : public engine::Component {
public:
  std::vector<engine::Component*> on, off;

protected:
  // Turns on first and off second, so a component in both lists ends up off. Clearing the lists
  // keeps later frames from repeating the switches.
  void OnFrame() override {
    for (engine::Component* component : on) component->SetEnabled(true);
    for (engine::Component* component : off) component->SetEnabled(false);
    on.clear();
    off.clear();
  }
};

// A scene of many idle components with a few that run among them, anywhere in the row (at its
// ends, alone, side by side, across any grouping of the row): each runs every frame and step as
// if alone, and one switched on or off by an earlier component's OnFrame runs or stops in that
// very frame, as a walk over them one by one has it.
TEST(SceneLifecycle, ComponentsAmongManyIdleOnesRunAsIfAloneAndHearSwitchesMadeEarlierInTheFrame) {
  // Index 70 is the last of the 71 things, so the row ends with a running component.
  const std::vector<std::size_t> running = {1, 7, 8, 9, 15, 16, 17, 23, 31, 32, 47, 63, 64, 70};
  constexpr std::size_t ROW = 71;
  Journal journal;
  Scene scene;
  // Has to be added before the probes: its OnFrame then comes ahead of theirs, and its switches
  // can count in the same frame.
  Switcher& switcher = scene.CreateObject("Switcher").AddComponent<Switcher>();  // first in the row
  std::vector<ProbeComponent*> probes(ROW, nullptr);
  for (std::size_t i = 0; i < ROW; ++i) {
    SceneObject& object = scene.CreateObject("Thing");
    if (std::find(running.begin(), running.end(), i) != running.end()) {
      probes[i] = &object.AddComponent<ProbeComponent>(journal, "probe");
    } else {
      // Two idle components per thing, so a probe's place in the row differs from its index: probe
      // 1 is the fourth component, after the switcher and the two of thing 0.
      object.AddComponent<Idle>();
      object.AddComponent<Idle>();
    }
  }
  scene.Load();
  for (int i = 0; i < 60; ++i) scene.Frame();
  for (std::size_t i : running) {
    SCOPED_TRACE(i);
    EXPECT_EQ(probes[i]->frames, 60);
    // The 60 frames make one second of game time, which holds 50 steps of 0.02 s.
    EXPECT_EQ(probes[i]->physicsSteps, 50);
  }

  // Off before the frame: idle all frame long, so that their neighbours are all idle.
  for (std::size_t i : {15u, 16u, 17u, 63u, 64u}) probes[i]->SetEnabled(false);
  scene.Frame();
  // The counts after 62 frames: 16 and 64 miss only frame 61, so 61. 8 and 70 run in frame 61 and
  // are stopped in 62 before their turn, so 61 as well. 15, 17 and 63 miss both and stay at 60,
  // and the untouched ones reach 62.
  switcher.on = {probes[16], probes[64]};
  switcher.off = {probes[8], probes[70]};
  scene.Frame();
  const auto framesOf = [&probes](std::initializer_list<std::size_t> which) {
    std::vector<int> frames;
    for (std::size_t i : which) frames.push_back(probes[i]->frames);
    return frames;
  };
  EXPECT_EQ(framesOf({16, 64}), (std::vector<int>{61, 61})) << "switched on earlier in the frame: they run in it";
  EXPECT_EQ(framesOf({8, 70}), (std::vector<int>{61, 61})) << "switched off earlier in the frame: they stop in it";
  EXPECT_EQ(framesOf({15, 17, 63}), (std::vector<int>{60, 60, 60}));
  EXPECT_EQ(framesOf({1, 7, 9, 23, 31, 32, 47}), (std::vector<int>{62, 62, 62, 62, 62, 62, 62}));
}

class Weather : public engine::SceneSystem {};
class Rain : public Weather {};
class Clock : public engine::SceneSystem {};

// A scene's systems are found by their own type or a base of it, the same one each time; a type
// asked for before its system was added is found once it is.
TEST(SceneLifecycle, ASystemIsFoundByItsTypeOrABaseBeforeAndAfterOthersAreAdded) {
  Scene scene;
  // Asking while the scene has no such system matters: if lookups are remembered, this empty
  // answer must not outlive the later AddSystem.
  EXPECT_EQ(scene.GetSystem<Clock>(), nullptr);
  Rain& rain = scene.AddSystem<Rain>();
  EXPECT_EQ(scene.GetSystem<Rain>(), &rain);
  EXPECT_EQ(scene.GetSystem<Weather>(), &rain) << "by its base";
  EXPECT_EQ(scene.GetSystem<Clock>(), nullptr);
  Clock& clock = scene.AddSystem<Clock>();
  EXPECT_EQ(scene.GetSystem<Clock>(), &clock) << "found once added";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.GetSystem<Weather>(), &rain);
    EXPECT_EQ(scene.GetSystem<Clock>(), &clock);
  }
  // The first scene has a clock by now, so an answer shared between scenes by type alone would
  // show up here.
  Scene other;
  EXPECT_EQ(other.GetSystem<Clock>(), nullptr) << "another scene has its own";
}

TEST(SceneLifecycle, TeardownDisablesThenDestroysEverything) {
  Journal journal;
  {
    // The inner block ends the scene before the journal is read, so that the calls made by its
    // destructor can be checked.
    Scene scene;
    scene.CreateObject("A").AddComponent<ProbeComponent>(journal, "a");
    SceneObject& hidden = scene.CreateObject("B");
    hidden.AddComponent<ProbeComponent>(journal, "b");
    // Inactive before Load and never activated, so its component was never created and has nothing
    // to be told at teardown.
    hidden.SetActive(false);
    scene.Load();
    scene.Frame();
    journal.clear();
  }
  EXPECT_EQ(journal, (Journal{"a.disabled", "a.destroyed"})) << "never-created components hear nothing";
}

TEST(SceneLifecycle, ComponentsRunOnFrameOnlyAfterTheirFirstFrameAndPhysicsStepsFollowGameTime) {
  Journal journal;
  Scene scene;
  auto& probe = scene.CreateObject("A").AddComponent<ProbeComponent>(journal, "a");
  scene.Load();
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_EQ(probe.frames, 60);
  // Steps follow elapsed game time, not frames: 60 frames last 1 s, and 1 / 0.02 = 50.
  EXPECT_EQ(probe.physicsSteps, 50) << "one second of 0.02 s steps";

  // A zero scale stops the game time that feeds physics, while frames go on being counted, from 60
  // to 120.
  scene.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_EQ(probe.frames, 120);
  EXPECT_EQ(probe.physicsSteps, 50) << "no physics while the game is frozen";
}

TEST(SceneLifecycle, ReparentingUnderAnInactiveParentDisablesAndKeepsTheWorldPose) {
  Journal journal;
  Scene scene;
  SceneObject& inactive = scene.CreateObject("Inactive");
  inactive.GetTransform().SetPosition({10, 0, 0});
  inactive.SetActive(false);
  SceneObject& mover = scene.CreateObject("Mover");
  mover.GetTransform().SetPosition({1, 1, 1});
  mover.AddComponent<ProbeComponent>(journal, "mover");
  scene.Load();
  journal.clear();

  // The mover's own flag stays on; it is disabled inside this call only because its new parent is
  // inactive.
  mover.SetParent(&inactive);
  EXPECT_EQ(journal, (Journal{"mover.disabled"}));
  EXPECT_EQ(mover.GetTransform().Position(), (engine::Vector3{1, 1, 1}));
  // The local position is worked out again to keep the world one: 1 - 10 = -9 along x, the other
  // axes unchanged because the parent sits at 0 there.
  EXPECT_EQ(mover.GetTransform().LocalPosition(), (engine::Vector3{-9, 1, 1}));
}

}  // namespace

namespace {

TEST(SceneLifecycle, AnObjectDestroyedWhileBeingCreatedIsNeverEnabled) {
  struct SelfDestroying : engine::Component {
    // Destroy only marks the object until the end of the frame, so the creation pass goes on to
    // the probe after it.
    void OnCreated() override { GetScene().Destroy(GetObject()); }
  };
  Journal journal;
  Scene scene;
  SceneObject& copy = scene.CreateObject("SecondCopy");
  copy.AddComponent<SelfDestroying>();
  copy.AddComponent<ProbeComponent>(journal, "copy");
  scene.Load();
  scene.Frame();
  // The probe is still created, unlike behind a component that hides the object. It is never
  // enabled, so it hears destroyed without a disabled before it.
  EXPECT_EQ(journal, (Journal{"copy.created", "copy.destroyed"}));
}

TEST(SceneLifecycle, FindLooksAtActiveObjectsByNameAndTag) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& child = scene.CreateObject("Player", &parent);
  child.SetTag("Player");
  SceneObject& hidden = scene.CreateObject("Hidden");
  hidden.SetTag("Enemy");
  hidden.SetActive(false);
  EXPECT_EQ(scene.Find("Player"), &child);
  EXPECT_EQ(scene.FindWithTag("Player"), &child);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
  // The child's own flag is still on; the search goes by the state in the hierarchy, so an
  // inactive parent is enough to hide it.
  parent.SetActive(false);
  EXPECT_EQ(scene.Find("Player"), nullptr);
}

}  // namespace
