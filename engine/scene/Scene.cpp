/*
 * Runs the life of a tree of objects and their components, from building to the destroys at a
 * frame's end. Activating or deactivating a subtree gathers its components in a scratch buffer,
 * sorts them into scene order and hands them to Enable or Disable, which flip m_live and refresh
 * the component's byte in m_running. Frame picks its OnPhysicsStep and OnFrame calls from those
 * bytes. Destroy only marks and queues; FlushDestroys makes the last calls, then compacts the
 * lists and frees the memory. Callbacks may re-enter these methods, so state is tested again after
 * them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/scene/Template.h"

namespace engine {

Scene::Scene(std::string name, std::uint32_t seed) : m_name(std::move(name)), m_random(seed) {
  m_foundSystems.reserve(FOUND_SYSTEMS);
}

// The body runs before the members are destroyed, so the clock, the random source and the systems
// still exist for OnDisabled and OnDestroyed.
Scene::~Scene() { Teardown(); }

SceneObject& Scene::NewObject(std::string name, SceneObject* parent, bool activeSelf) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& created = *object;
  created.m_activeSelf = activeSelf;
  created.m_parent = parent;
  (parent ? parent->m_children : m_roots).push_back(&created);
  // m_objects is the sole owner; m_roots and the children lists hold plain pointers, which must be
  // removed before the object is freed.
  m_objects.push_back(std::move(object));
  ++m_objectsCreated;
  BumpTransformEpoch();
  return created;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) { return NewObject(std::move(name), parent, true); }

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent, bool active) {
  // Built inactive, so that no component runs before the whole tree exists.
  SceneObject& root = NewObject(recipe.GetName(), parent, false);
  recipe.Build(root);
  // Set before activation, so that it is already in place when OnCreated runs.
  root.m_sourceTemplate = &recipe;
  if (active) root.SetActive(true);
  return root;
}

SceneObject& Scene::Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                                SceneObject* parent, bool active) {
  SceneObject& root = NewObject(recipe.GetName(), parent, false);
  recipe.Build(root);
  root.m_sourceTemplate = &recipe;
  // Placed while still inactive: OnCreated and OnEnabled then see the final position, not the
  // template's.
  root.GetTransform().SetPositionAndRotation(position, rotation);
  if (active) root.SetActive(true);
  return root;
}

namespace {
// Depth first, a parent before its children. An inactive or doomed object hides its whole subtree,
// so a match is active all the way up to its root.
template <class Match>
SceneObject* FindActive(const std::vector<SceneObject*>& objects, const Match& match) {
  for (SceneObject* object : objects) {
    if (!object->ActiveSelf() || object->IsDestroyPending()) continue;
    if (match(*object)) return object;
    if (SceneObject* found = FindActive(object->Children(), match)) return found;
  }
  return nullptr;
}
}  // namespace

SceneObject* Scene::Find(const std::string& name) const {
  return FindActive(m_roots, [&name](const SceneObject& object) { return object.GetName() == name; });
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
  return FindActive(m_roots, [&tag](const SceneObject& object) { return object.CompareTag(tag); });
}

void Scene::RegisterComponent(Component& component) {
  component.m_order = m_nextOrder++;
  component.m_sceneIndex = m_components.size();
  m_components.push_back(&component);
  // Keeps m_running parallel to m_components. The byte starts at 0, so a traversal under way does
  // not call the newcomer.
  m_running.push_back(0);
  ReserveForComponents();
  // Before the load, or under an inactive object, the component is only listed; Load or a later
  // activation creates it.
  if (!m_loaded || m_tearingDown || !component.m_object->ActiveInHierarchy()) return;
  component.m_created = true;
  component.OnCreated();
  Enable(component);
}

// An object already doomed is never enabled: a singleton's second copy that destroys itself when
// created must not subscribe for the rest of that frame. Components already live stay so until the
// destroy takes effect at the end of the frame.
bool Scene::ShouldBeLive(const Component& component) const {
  return m_loaded && !m_tearingDown && component.m_enabled && !component.m_destroyPending &&
         !component.m_object->m_destroyPending && component.m_object->ActiveInHierarchy();
}

void Scene::Enable(Component& component) {
  if (component.m_live || !ShouldBeLive(component)) return;
  if (!component.m_created) {
    component.m_created = true;
    component.OnCreated();
    // OnCreated may have disabled, deactivated or destroyed the component, or already enabled it
    // through a nested activation.
    if (component.m_live || !ShouldBeLive(component)) return;
  }
  // Set before OnEnabled, so that a Listen made there is scoped to the enabled period and a nested
  // Enable returns at once.
  component.m_live = true;
  UpdateRunning(component);
  // The flag keeps the queue free of duplicates: enabled, disabled and enabled again before the
  // sweep, a component still has one entry.
  if (!component.m_firstFrameDone && !component.m_firstFrameQueued) {
    component.m_firstFrameQueued = true;
    m_firstFrameQueue.push_back(&component);
  }
  component.OnEnabled();
}

// Must follow every change of m_live or m_firstFrameDone. A live component past its first frame
// gets 1 with only OnFrame, 2 with only OnPhysicsStep, 3 with both; otherwise the byte is 0.
void Scene::UpdateRunning(const Component& component) {
  std::uint8_t calls = 0;
  if (component.m_live && component.m_firstFrameDone) {
    if (!component.m_idleFrame) calls |= RUNS_FRAME;
    if (!component.m_idlePhysicsStep) calls |= RUNS_PHYSICS_STEP;
  }
  m_running[component.m_sceneIndex] = calls;
}

void Scene::Disable(Component& component) {
  if (!component.m_live) return;
  // Cleared before OnDisabled, so that a Listen made there counts as lifelong and survives the
  // drop below.
  component.m_live = false;
  UpdateRunning(component);
  component.OnDisabled();
  component.m_subscriptions.DropWhileEnabled();
}

void Scene::FinishDestroy(Component& component) {
  // A component that was never active was never created, so it hears no OnDestroyed either. Refs
  // to it stay filled during the call and empty only at Invalidate.
  if (component.m_created) component.OnDestroyed();
  component.m_subscriptions.DropAll();
  component.Invalidate();
}

// The lists a frame fills hold at most every component of the scene (the routines: one per
// component, more than a scene runs at once), so they grow as components are added, at load or
// with a new instance, never in the middle of a run. Scratch buffers in use are left alone: a
// traversal walks them.
void Scene::ReserveForComponents() {
  // Follows the capacity, not the size: the other lists are touched only when m_components has
  // itself reallocated, not at each added component.
  const std::size_t room = m_components.capacity();
  if (m_firstFrameQueue.capacity() >= room) return;
  m_running.reserve(room);
  m_firstFrameQueue.reserve(room);
  m_routines.Reserve(room);
  for (std::size_t depth = m_scratchDepth; depth < m_scratch.size(); ++depth) m_scratch[depth]->reserve(room);
}

// Each call needs a matching ReleaseScratch, innermost first. The buffers sit behind unique_ptr,
// so an outer level's reference stays valid when a nested call makes m_scratch grow.
std::vector<Component*>& Scene::Scratch() {
  if (m_scratchDepth == m_scratch.size()) m_scratch.push_back(std::make_unique<std::vector<Component*>>());
  std::vector<Component*>& buffer = *m_scratch[m_scratchDepth++];
  buffer.clear();
  buffer.reserve(m_components.capacity());
  return buffer;
}

// Components act in the order they were added to the scene, wherever they sit in the hierarchy.
void Scene::SortByOrder(std::vector<Component*>& components) {
  // Orders are handed out once each, so there are no ties and the unstable sort gives one fixed
  // result.
  std::sort(components.begin(), components.end(),
            [](const Component* a, const Component* b) { return a->m_order < b->m_order; });
}

// With activeOnly, an object whose own flag is off cuts off its whole branch. The result is in
// hierarchy order; callers sort it.
void Scene::CollectSubtree(SceneObject& root, std::vector<Component*>& out, bool activeOnly) const {
  if (activeOnly && !root.m_activeSelf) return;
  for (const auto& component : root.m_components) out.push_back(component.get());
  for (SceneObject* child : root.m_children) CollectSubtree(*child, out, activeOnly);
}

void Scene::CreateAndEnable(std::vector<Component*>& components) {
  SortByOrder(components);
  for (Component* component : components) {
    // Tested per component, since an earlier OnCreated in this pass may have created this one or
    // deactivated its object.
    if (component->m_created || !component->m_object->ActiveInHierarchy() || m_tearingDown) continue;
    component->m_created = true;
    component->OnCreated();
  }
  for (Component* component : components) Enable(*component);
}

void Scene::ActivateSubtree(SceneObject& root) {
  std::vector<Component*>& components = Scratch();
  CollectSubtree(root, components, true);
  CreateAndEnable(components);
  ReleaseScratch();
}

void Scene::DeactivateSubtree(SceneObject& root) {
  std::vector<Component*>& components = Scratch();
  // Takes inactive branches too, so that the routines of every component below root are stopped.
  CollectSubtree(root, components, false);
  SortByOrder(components);
  for (Component* component : components) m_routines.StopAll(component);
  for (Component* component : components) {
    // If an earlier OnDisabled made this component eligible again, it is left live.
    if (component->m_live && !ShouldBeLive(*component)) Disable(*component);
  }
  ReleaseScratch();
}

void Scene::Load() {
  if (m_loaded) return;
  // Set first, because ShouldBeLive refuses everything until then. A component added by a callback
  // during the load is created by RegisterComponent itself, as the buffer below no longer changes.
  m_loaded = true;
  std::vector<Component*>& components = Scratch();
  for (Component* component : m_components) {
    if (component->m_object->ActiveInHierarchy()) components.push_back(component);
  }
  CreateAndEnable(components);
  ReleaseScratch();
}

void Scene::RunFirstFrames() {
  // Components enabled by a first-frame call get theirs in the same sweep.
  for (std::size_t i = 0; i < m_firstFrameQueue.size(); ++i) {
    Component* component = m_firstFrameQueue[i];
    component->m_firstFrameQueued = false;
    // One disabled since it was queued is dropped here; with its queued flag cleared, the next
    // Enable queues it again.
    if (!component->m_live || component->m_firstFrameDone) continue;
    component->m_firstFrameDone = true;
    UpdateRunning(*component);
    component->OnFirstFrame();
  }
  m_firstFrameQueue.clear();
}

// Most bytes are 0 (pooled objects, colliders, meshes): eight at a time are passed over while all
// are. Each byte is read when the walk reaches it, so a call that starts or stops another component
// further on is seen as a byte-by-byte walk would see it.
std::size_t Scene::NextRunning(std::size_t from, std::uint8_t calls) const {
  const std::size_t size = m_running.size();
  const std::uint8_t* bytes = m_running.data();
  std::size_t i = from;
  while (i < size) {
    // With 20 bytes and from 3, the words at 3 to 10 and 11 to 18 are tested; byte 19 is left to
    // the single-byte path, as a word there would run past the end. The memcpy allows a start that
    // is not aligned.
    if (i + sizeof(std::uint64_t) <= size) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      if (word == 0) {
        i += sizeof word;
        continue;
      }
    }
    if (bytes[i] & calls) return i;
    ++i;
  }
  return size;
}

void Scene::Frame(float realStep) {
  if (!m_loaded) Load();
  m_time.BeginFrame(realStep);
  for (auto& system : m_systems) system->ReadInput(*this);
  RunFirstFrames();

  const int physicsSteps = m_time.TakeDuePhysicsSteps();
  for (int step = 0; step < physicsSteps; ++step) {
    // The size is read again each round because a call may add components. NextRunning returns the
    // size of m_running, which equals it, when nothing is left.
    for (std::size_t i = NextRunning(0, RUNS_PHYSICS_STEP); i < m_components.size(); i = NextRunning(i + 1, RUNS_PHYSICS_STEP)) {
      m_components[i]->OnPhysicsStep();
    }
    for (auto& system : m_systems) system->PhysicsStep(*this, Time::PHYSICS_STEP);
  }

  // A component enabled from here on has byte 0 until the next frame's sweep has run its
  // OnFirstFrame, so its OnFrame cannot come first.
  for (std::size_t i = NextRunning(0, RUNS_FRAME); i < m_components.size(); i = NextRunning(i + 1, RUNS_FRAME)) {
    m_components[i]->OnFrame();
  }
  m_routines.ResumeDue();
  for (auto& system : m_systems) system->Render(*this);
  m_routines.ResumeEndOfFrame();
  FlushDestroys();
}

void Scene::SendTriggerContact(SceneObject& target, Collider& other) {
  // Walked by index, with m_live read at each step: a handler may add components to the target or
  // disable a later one.
  for (std::size_t i = 0; i < target.m_components.size(); ++i) {
    Component* component = target.m_components[i].get();
    if (component->m_live) component->OnTriggerContact(other);
  }
}

void Scene::SendCollisionContact(SceneObject& target, const Collision& collision) {
  for (std::size_t i = 0; i < target.m_components.size(); ++i) {
    Component* component = target.m_components[i].get();
    if (component->m_live) component->OnCollisionContact(collision);
  }
}

void Scene::MarkDestroyPending(SceneObject& object) {
  object.m_destroyPending = true;
  for (SceneObject* child : object.m_children) MarkDestroyPending(*child);
}

void Scene::Destroy(SceneObject& object) {
  if (object.m_destroyPending || m_tearingDown) return;
  // The whole subtree is marked at once, which stops further enabling in it, but only its top is
  // queued. A later Destroy on a child returns early.
  MarkDestroyPending(object);
  m_pendingObjectDestroys.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.m_destroyPending || component.m_object->m_destroyPending || m_tearingDown) return;
  component.m_destroyPending = true;
  m_pendingComponentDestroys.push_back(&component);
}

void Scene::DestroyNow(SceneObject& root) {
  std::vector<Component*>& components = Scratch();
  CollectSubtree(root, components, false);
  SortByOrder(components);
  for (Component* component : components) m_routines.StopAll(component);
  for (Component* component : components) {
    // Marked before Disable, so that no OnDisabled can bring the component back. All are disabled
    // before the first OnDestroyed.
    component->m_destroyPending = true;
    Disable(*component);
  }
  for (Component* component : components) FinishDestroy(*component);
  ReleaseScratch();

  auto& siblings = root.m_parent ? root.m_parent->m_children : m_roots;
  // Unlinked from the parent's list or the roots, which would otherwise keep a pointer to freed
  // memory after the sweep.
  std::erase(siblings, &root);
  root.m_parent = nullptr;
  // Invalidate the whole subtree; the objects are freed by the sweep in FlushDestroys.
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    object->Invalidate();
    ++m_objectsDestroyed;
    for (SceneObject* child : object->m_children) stack.push_back(child);
  }
}

void Scene::DestroyComponentNow(Component& component) {
  m_routines.StopAll(&component);
  Disable(component);
  FinishDestroy(component);
}

void Scene::FlushDestroys() {
  if (m_pendingObjectDestroys.empty() && m_pendingComponentDestroys.empty()) return;
  // OnDestroyed may destroy more: keep going until nothing is pending.
  while (!m_pendingObjectDestroys.empty() || !m_pendingComponentDestroys.empty()) {
    while (!m_pendingObjectDestroys.empty()) {
      SceneObject* object = m_pendingObjectDestroys.back();
      m_pendingObjectDestroys.pop_back();
      // Requests are taken last first. If a child was destroyed and then its parent, the parent
      // goes first and takes the child along; the child's own entry is then found dead and
      // skipped.
      if (object->IsAlive()) DestroyNow(*object);
    }
    while (!m_pendingComponentDestroys.empty()) {
      Component* component = m_pendingComponentDestroys.back();
      m_pendingComponentDestroys.pop_back();
      if (component->IsAlive()) DestroyComponentNow(*component);
    }
  }
  // The plain pointers go first, here and in the first-frame queue, since testing them reads the
  // components that the later sweeps free.
  std::erase_if(m_components, [](const Component* component) { return !component->IsAlive(); });
  // Indices shift, so each byte is rebuilt. If the second of three components died, the third
  // moves from index 2 to 1 and its byte is written there.
  m_running.resize(m_components.size());
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    m_components[i]->m_sceneIndex = i;
    UpdateRunning(*m_components[i]);
  }
  std::erase_if(m_firstFrameQueue, [](const Component* component) { return !component->IsAlive(); });
  for (auto& object : m_objects) {
    if (object->IsAlive()) {
      std::erase_if(object->m_components, [](const auto& component) { return !component->IsAlive(); });
    }
  }
  std::erase_if(m_objects, [](const auto& object) { return !object->IsAlive(); });
  BumpTransformEpoch();
}

void Scene::Teardown() {
  if (m_tearingDown) return;
  // Every component hears OnDisabled (so its listening ends), then OnDestroyed, in scene order.
  // From here on nothing activates, enables or queues a destroy.
  m_tearingDown = true;
  // Emptied before the callbacks, so that no routine outlives the component that started it.
  m_routines.Clear();
  // Indexed because a callback may still add a component; RegisterComponent then lists it without
  // creating it.
  for (std::size_t i = 0; i < m_components.size(); ++i) Disable(*m_components[i]);
  for (std::size_t i = 0; i < m_components.size(); ++i) FinishDestroy(*m_components[i]);
  for (auto& object : m_objects) object->Invalidate();
  // The pointer lists are emptied before m_objects, which frees the objects they point to.
  m_components.clear();
  m_running.clear();
  m_firstFrameQueue.clear();
  m_roots.clear();
  m_objects.clear();
}

}  // namespace engine
