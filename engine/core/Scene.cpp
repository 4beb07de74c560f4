/*
 * Carries objects and components from creation to release, and drives the behaviour hooks between.
 * A new component is registered and woken at once, or queued while a batch is open, then waits for
 * RunPendingStarts before the update passes call it. Destroy only marks and queues;
 * ProcessDestroys runs the farewell hooks, parks the memory in buried_ and frees it after the
 * lists are swept, so raw pointers in them stay readable during the pass. Hooks may call back into
 * the scene and grow its lists, so the passes over them go by index.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

namespace engine {

namespace {

// Rewrites references that point into the original hierarchy so that they
// point at the matching copies.
class RemapVisitor : public FieldVisitor {
 public:
  // The map is held by reference and must outlive the visitor.
  explicit RemapVisitor(const std::unordered_map<const void*, void*>& map) : map_(map) {}
  // A target outside the copied tree has no entry in the map, so the copy goes on pointing at the
  // same object as the original.
  void ObjectRef(const char*, GameObject*& v) override {
    if (auto it = map_.find(v); v && it != map_.end()) v = static_cast<GameObject*>(it->second);
  }
  void ComponentRef(const char*, Component*& v) override {
    if (auto it = map_.find(v); v && it != map_.end()) v = static_cast<Component*>(it->second);
  }

 private:
  const std::unordered_map<const void*, void*>& map_;
};

template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// A parent loses its children from the back when it is destroyed itself.
void EraseChild(std::vector<Transform*>& children, const Transform* child) {
  // DestroyNow takes children from the back, so emptying a parent costs one pop per child. A child
  // destroyed on its own takes the linear search, which keeps its siblings in order.
  if (!children.empty() && children.back() == child)
    children.pop_back();
  else
    EraseValue(children, child);
}

// Pending destroys that OnDestroy may start, on top of those the pass began
// with: a behaviour that makes and destroys an object in its OnDestroy must
// not hold the frame for ever.
constexpr std::size_t kMaxCascadingDestroys = 100000;

}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

// Runs OnDisable and OnDestroy hooks, which need the engine's log, clock and component notices, so
// those must still be alive here.
Scene::~Scene() { DestroyAll(); }

GameObject& Scene::NewObject(std::string name, bool isTemplate) {
  owned_.push_back(std::make_unique<GameObject>(*this, std::move(name), isTemplate));
  GameObject& o = *owned_.back();
  // The object's own position in owned_, which lets DestroyNow find it without a search. Whatever
  // moves entries of owned_ must update this too.
  o.ownedAt_ = owned_.size() - 1;
  o.id_ = nextId_++;
  o.transform_->id_ = nextId_++;
  // Templates stay out of live_, so the Find functions, rootObjects and the destroy queue of a
  // scene change do not meet them.
  if (!isTemplate) {
    live_.push_back(&o);
    OnComponentAttached(*o.transform_);
  }
  return o;
}

GameObject& Scene::Create(std::string name, Transform* parent) {
  const bool isTemplate = parent && parent->gameObject().isTemplate();
  GameObject& o = NewObject(std::move(name), isTemplate);
  if (parent) {
    o.transform_->parent_ = parent;
    parent->children_.push_back(o.transform_);
    o.RefreshActiveInHierarchy();
  }
  return o;
}

GameObject& Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), true); }

// Copies one object, then its children recursively, and records each original with its copy in
// map. References in the copies still point at the originals until Instantiate remaps them, which
// needs the whole map.
GameObject& Scene::CloneTree(const GameObject& src, Transform* parent, bool asTemplate,
                             std::unordered_map<const void*, void*>& map) {
  GameObject& dst = NewObject(src.name, asTemplate);
  dst.tag = src.tag;
  dst.layer_ = src.layer_;
  dst.activeSelf_ = src.activeSelf_;
  Transform& t = *dst.transform_;
  t.localPosition_ = src.transform_->localPosition_;
  t.localRotation_ = src.transform_->localRotation_;
  t.localScale_ = src.transform_->localScale_;
  if (parent) {
    t.parent_ = parent;
    parent->children_.push_back(&t);
  }
  dst.RefreshActiveInHierarchy();
  map[&src] = &dst;
  map[src.transform_] = &t;
  // Slot 0 is the transform: NewObject has already made one for the copy, and its values were
  // copied above.
  for (std::size_t i = 1; i < src.components_.size(); ++i) {
    const Component& c = *src.components_[i];
    if (c.isDestroyed()) continue;
    // The component is left out of the copy and of the map, so a reference to it inside the copied
    // tree keeps pointing at the original.
    if (!c.cloner_) {
      engine_.log().Error("Instantiate: " + c.TypeName() + " on " + src.name + " cannot be copied");
      continue;
    }
    std::unique_ptr<Component> copy = c.cloner_(c);
    // Handed on so that the copy can itself be instantiated.
    copy->cloner_ = c.cloner_;
    copy->id_ = nextId_++;
    // Must come before Attach, as the move leaves copy null.
    map[&c] = copy.get();
    dst.Attach(std::move(copy));
  }
  for (Transform* child : src.transform_->children_)
    if (!child->gameObject().isDestroyed()) CloneTree(child->gameObject(), &t, asTemplate, map);
  return dst;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  const bool asTemplate = parent && parent->gameObject().isTemplate();
  // Holds back Awake until this function returns, when references are remapped and the root hangs
  // under its parent.
  SceneBatch batch(*this);
  std::unordered_map<const void*, void*> map;
  // Cloned without a parent and linked only further down: if parent lies inside original, linking
  // now would make the walk meet its own copy.
  GameObject& root = CloneTree(original, nullptr, asTemplate, map);
  RemapVisitor remap(map);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) c->Fields(remap);
    for (Transform* child : o->transform_->children_) stack.push_back(&child->gameObject());
  }
  if (parent) {
    root.transform_->parent_ = parent;
    parent->children_.push_back(root.transform_);
    root.transform_->Moved();
    root.RefreshActiveInHierarchy();
  }
  return root;
}

GameObject& Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  // An outer batch: the one inside Instantiate then closes at depth 1 and wakes nothing, so Awake
  // already sees the position and rotation set here.
  SceneBatch batch(*this);
  GameObject& o = Instantiate(original, parent);
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  return o;
}

void Scene::OnComponentAttached(Component& c) {
  if (c.gameObject().isTemplate()) return;
  index_.Add(c);
  if (batchDepth_ > 0) {
    pendingWake_.push_back(&c);
    return;
  }
  Register(c);
  Wake(c);
}

// Only the outermost close does work: with two batches open the first call brings the depth from 2
// to 1 and returns.
void Scene::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Register everything first, so that Awake can already query physics and find objects.
  std::vector<Component*> batch;
  // Taken into a local list because an Awake may open a batch of its own, which then fills and
  // drains pendingWake_ without disturbing this loop.
  batch.swap(pendingWake_);
  for (Component* c : batch) Register(*c);
  for (Component* c : batch)
    if (!c->isDestroyed()) Wake(*c);
}

void Scene::Register(Component& c) {
  // Registers once per component, so the lists below hold a behaviour at most once and the engine
  // gets a single notice.
  if (c.registered_) return;
  c.registered_ = true;
  if (c.id_ == 0) c.id_ = nextId_++;
  if (c.isBehaviour()) {
    auto* b = static_cast<Behaviour*>(&c);
    b->listedAt_ = behaviours_.size();
    behaviours_.push_back(b);
    // Routines may have been started before the behaviour was listed, when NoteRoutine had no flag
    // to set.
    mayResume_.push_back(!b->routines_.empty());
    // Every behaviour starts in all three lists; ForEachBehaviour drops it from those whose hook
    // it turns out not to need.
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) list->push_back(b);
    b->pendingAt_ = pendingStart_.size();
    pendingStart_.push_back(b);
  }
  engine_.NotifyComponentAdded(c);
}

void Scene::Wake(Component& c) {
  // On an inactive object even Awake waits; OnActiveChanged calls Wake again once the object
  // becomes active. A disabled behaviour on an active object does get its Awake, but no OnEnable.
  if (!c.isBehaviour() || !c.gameObject().activeInHierarchy()) return;
  auto* b = static_cast<Behaviour*>(&c);
  if (!b->awoken_) {
    // Set before the call, so an Awake that switches its own object off and on does not run twice.
    b->awoken_ = true;
    RunGuarded(engine_.log(), "Awake", [&] { b->Awake(); });
  }
  SendEnable(*b);
}

void Scene::SendEnable(Behaviour& b) {
  // Only an enable can make a behaviour ready for its Start.
  if (!b.started_) startsWaiting_ = true;
  // enableSent_ pairs the hooks: no second OnEnable without an OnDisable between. The destroyed
  // check matters because Awake may just have destroyed the behaviour.
  if (b.enableSent_ || !b.enabled_ || b.isDestroyed()) return;
  b.enableSent_ = true;
  index_.Enable(b);
  RunGuarded(engine_.log(), "OnEnable", [&] { b.OnEnable(); });
}

void Scene::SendDisable(Behaviour& b) {
  // A behaviour that never got its OnEnable gets no OnDisable either.
  if (!b.enableSent_) return;
  b.enableSent_ = false;
  index_.Disable(b);
  RunGuarded(engine_.log(), "OnDisable", [&] { b.OnDisable(); });
}

void Scene::OnActiveChanged(GameObject& root, bool nowActive) {
  if (root.isTemplate()) return;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A child that is itself inactive did not change state, nor did its subtree.
    if (o != &root && !o->activeSelf_) continue;
    // The size is read anew each round, since a hook may add components to this object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // Components still waiting in an open batch are unregistered; EndBatch wakes those by the
      // state that holds then.
      if (!c->isBehaviour() || !c->registered_) continue;
      auto* b = static_cast<Behaviour*>(c);
      if (nowActive) {
        Wake(*b);
      } else {
        SendDisable(*b);
        b->StopAllCoroutines();
      }
    }
    for (Transform* child : o->transform_->children_) stack.push_back(&child->gameObject());
  }
}

void Scene::Destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    // With time at 3 and a delay of 2 the entry falls due at 5 and goes in the first
    // ProcessDestroys at or after that. The Ref reads null if the object is destroyed earlier by
    // other means.
    timedDestroy_.push_back({engine_.time().time + delay, Ref<GameObject>(&object)});
    return;
  }
  if (object.destroyPending_) return;
  // The whole subtree is marked at once, so its behaviours get no more updates this frame, but
  // only the top is queued: DestroyNow takes the children along.
  MarkDestroyed(object);
  pendingDestroy_.push_back(&object);
}

void Scene::MarkDestroyed(GameObject& object) {
  object.destroyPending_ = true;
  for (auto& c : object.components_) c->destroyPending_ = true;
  for (Transform* child : object.transform_->children_) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(Component& component) {
  // A transform cannot go without its object, so destroying it destroys the object.
  if (&component == component.gameObject().transform_) {
    Destroy(component.gameObject());
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  pendingComponentDestroy_.push_back(&component);
}

// The mark goes on the root because UnloadForSceneChange looks at roots only.
void Scene::DontDestroyOnLoad(GameObject& object) { object.transform_->root().gameObject().persistent_ = true; }

GameObject* Scene::Find(std::string_view nameOrPath) const {
  const std::vector<GameObject*>& live = objects();
  const auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* o : live)
      if (o->name == nameOrPath && o->activeInHierarchy()) return o;
    return nullptr;
  }
  const std::string_view head = nameOrPath.substr(0, slash);
  for (GameObject* o : live) {
    // "Canvas/Panel/Text" needs a root named Canvas and looks up "Panel/Text" below it. Several
    // roots may share the name, so a failed lookup moves on to the next.
    if (o->name != head || o->transform_->parent_) continue;
    Transform* t = o->transform_->Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

// Compares the whole name; a slash is not read as a path here.
GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (GameObject* o : objects())
    if (o->name == name) return o;
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects())
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
  // A separate list, so callers can destroy objects while they walk it.
  std::vector<GameObject*> out;
  for (GameObject* o : objects())
    if (!o->transform_->parent_) out.push_back(o);
  return out;
}

template <class F>
void Scene::ForEachBehaviour(std::vector<Behaviour*>& list, std::uint8_t quiet, F&& fn) {
  // Index loop: behaviours added during the pass are appended and wait for their Start.
  bool quieted = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b->quietHooks_ & quiet) {
      quieted = true;
      continue;
    }
    // isActiveAndEnabled, spelled out: this runs for every behaviour three times a frame.
    if (b->started_ && b->enabled_ && !b->isDestroyed() && b->gameObject().activeInHierarchy()) fn(*b);
  }
  // Erased after the loop, as erasing inside it would shift the index. A behaviour dropped here
  // does not come back, since Register lists it only once.
  if (quieted) std::erase_if(list, [&](const Behaviour* b) { return (b->quietHooks_ & quiet) != 0; });
}

void Scene::RunPendingStarts() {
  if (!startsWaiting_) return;
  // Cleared before the loop, so an enable that happens during a Start asks for another pass.
  startsWaiting_ = false;
  // Start may create objects that need a Start of their own in this same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    // Behaviours that are not ready stay in the list and are looked at again after a later enable.
    if (!b || b->started_ || b->isDestroyed() || !b->awoken_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    pendingStart_[i] = nullptr;
    RunGuarded(engine_.log(), "Start", [&] { b->Start(); });
  }
  std::erase_if(pendingStart_, [](Behaviour* b) { return b == nullptr || b->started_; });
  // If A and C of [A, B, C] start, B moves from place 1 to 0 and its pendingAt_ must follow.
  Reindex(pendingStart_, &Behaviour::pendingAt_);
}

// The list must hold no nulls, so holes are removed before each call.
void Scene::Reindex(std::vector<Behaviour*>& list, std::size_t Behaviour::*at) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->*at = i;
}

void Scene::CloseHoles() {
  if (!holes_) return;
  holes_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]) {
      // Both arrays move in step, keeping each flag with its behaviour: [A, null, C] becomes [A,
      // C], and C's listedAt_ goes from 2 to 1.
      behaviours_[kept] = behaviours_[i];
      mayResume_[kept++] = mayResume_[i];
    }
  behaviours_.resize(kept);
  mayResume_.resize(kept);
  Reindex(behaviours_, &Behaviour::listedAt_);
  for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_})
    std::erase_if(*list, [](const Behaviour* b) { return b->isDestroyed(); });
  std::erase(pendingStart_, nullptr);
  Reindex(pendingStart_, &Behaviour::pendingAt_);
}

void Scene::FixedUpdate() {
  ForEachBehaviour(fixedUpdates_, Behaviour::kQuietFixedUpdate,
                   [&](Behaviour& b) { RunGuarded(engine_.log(), "FixedUpdate", [&] { b.FixedUpdate(); }); });
}

void Scene::Update() {
  ForEachBehaviour(updates_, Behaviour::kQuietUpdate,
                   [&](Behaviour& b) { RunGuarded(engine_.log(), "Update", [&] { b.Update(); }); });
}

void Scene::LateUpdate() {
  ForEachBehaviour(lateUpdates_, Behaviour::kQuietLateUpdate,
                   [&](Behaviour& b) { RunGuarded(engine_.log(), "LateUpdate", [&] { b.LateUpdate(); }); });
}

void Scene::ResumeRoutines(bool endOfFrame) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    if (!mayResume_[i]) continue;
    Behaviour* b = behaviours_[i];
    if (!b || b->routines_.empty())
      mayResume_[i] = 0;
    else if (!b->isDestroyed())
      b->ResumeRoutines(endOfFrame);
  }
}

void Scene::NoteRoutine(const Behaviour& b) {
  // The identity check covers a behaviour that is not listed yet; Register reads its routines when
  // it joins.
  if (b.listedAt_ < behaviours_.size() && behaviours_[b.listedAt_] == &b) mayResume_[b.listedAt_] = 1;
}

void Scene::RemoveComponentNow(Component& c) {
  if (c.isBehaviour()) {
    auto* b = static_cast<Behaviour*>(&c);
    if (c.registered_) {
      // OnDisable comes before OnDestroy, and OnDestroy goes only to behaviours that had their
      // Awake.
      SendDisable(*b);
      if (b->awoken_) RunGuarded(engine_.log(), "OnDestroy", [&] { b->OnDestroy(); });
      // Left as holes, closed once the destroys of the frame are over.
      if (b->listedAt_ < behaviours_.size() && behaviours_[b->listedAt_] == b) behaviours_[b->listedAt_] = nullptr;
      if (b->pendingAt_ < pendingStart_.size() && pendingStart_[b->pendingAt_] == b)
        pendingStart_[b->pendingAt_] = nullptr;
      holes_ = true;
    }
    b->StopAllCoroutines();
    b->SweepRoutines();
  }
  if (c.registered_) engine_.NotifyComponentRemoved(c);
  // Destroyed while a batch is open: without this, EndBatch would wake a freed component.
  if (!pendingWake_.empty()) EraseValue(pendingWake_, &c);
  index_.Remove(c);
}

void Scene::DestroyComponentNow(Component& c) {
  RemoveComponentNow(c);
  auto& list = c.gameObject().components_;
  // Searched for after the hooks have run, because an OnDestroy may have added components and
  // moved the list.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& u) { return u.get() == &c; });
  c.Expire();
  buried_.push_back(std::move(*it));
  list.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
  // Children first, so every OnDestroy still sees its parent.
  while (!object.transform_->children_.empty()) DestroyNow(object.transform_->children_.back()->gameObject());
  // In reverse order, so the transform in slot 0 goes last.
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) RemoveComponentNow(**it);
  if (Transform* p = object.transform_->parent_) EraseChild(p->children_, object.transform_);
  object.transform_->parent_ = nullptr;
  // The lists that still name it are swept once the pass is over (Bury).
  for (auto& c : object.components_) c->Expire();
  object.Expire();
  liveHoles_ = true;
  // The owners' order means nothing: the last takes the freed place.
  const std::size_t at = object.ownedAt_;
  // With five owners and at = 1, the one at 4 moves to 1 and its ownedAt_ is updated. When the
  // object is itself last, at equals the new size and nothing needs updating.
  if (at < owned_.size() && owned_[at].get() == &object) {
    buried_.push_back(std::move(owned_[at]));
    owned_[at] = std::move(owned_.back());
    owned_.pop_back();
    if (at < owned_.size()) owned_[at]->ownedAt_ = at;
  }
}

void Scene::SweepLive() const {
  if (!liveHoles_) return;
  liveHoles_ = false;
  std::erase_if(live_, [](const GameObject* o) { return o->expired(); });
}

void Scene::Bury() {
  if (buried_.empty()) return;
  // The sweeps here read expired() on the destroyed objects, so they must all come before buried_
  // is cleared.
  SweepLive();
  std::erase_if(pendingDestroy_, [](const GameObject* o) { return o->expired(); });
  std::erase_if(pendingComponentDestroy_, [](const Component* c) { return c->expired(); });
  index_.Sweep();
  buried_.clear();
}

void Scene::ProcessDestroys() {
  const float now = engine_.time().time;
  for (auto& td : timedDestroy_)
    if (td.at <= now && td.object) Destroy(*td.object.get());
  std::erase_if(timedDestroy_, [&](const TimedDestroy& td) { return td.at <= now || !td.object; });

  // OnDestroy may destroy more; those are appended and handled in this same
  // pass, a component before the next object.
  std::size_t components = 0, objects = 0;
  // With 3 objects and 2 components queued the pass handles at most 100005. Only the handled front
  // is erased below, so the rest waits for the next call.
  const std::size_t limit = pendingDestroy_.size() + pendingComponentDestroy_.size() + kMaxCascadingDestroys;
  for (std::size_t done = 0;
       done < limit && (components < pendingComponentDestroy_.size() || objects < pendingDestroy_.size()); ++done) {
    if (components < pendingComponentDestroy_.size()) {
      Component* c = pendingComponentDestroy_[components++];
      if (!c->gameObject().destroyPending_) DestroyComponentNow(*c);  // else it goes with its object
      continue;
    }
    // An object destroyed as the child of one before it is gone already.
    GameObject* o = pendingDestroy_[objects++];
    if (!o->expired()) DestroyNow(*o);
  }
  pendingComponentDestroy_.erase(pendingComponentDestroy_.begin(),
                                 pendingComponentDestroy_.begin() + static_cast<std::ptrdiff_t>(components));
  pendingDestroy_.erase(pendingDestroy_.begin(), pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(objects));
  // Must precede Bury, since it reads isDestroyed() on behaviours that Bury frees.
  CloseHoles();
  Bury();
}

void Scene::UnloadForSceneChange() {
  for (GameObject* root : rootObjects())
    if (!root->persistent_) Destroy(*root);
  ProcessDestroys();
  // Templates belong to the scene that built them; a template never has live children.
  for (auto& o : owned_)
    if (o->isTemplate_ && !o->transform_->parent_ && !o->persistent_) MarkDestroyed(*o);
  // Templates were never registered, so they are freed directly, without hooks. Their children are
  // owned_ entries too, marked along with the root.
  std::erase_if(owned_, [](const auto& o) { return o->isTemplate_ && o->destroyPending_; });
  // The erase shifted the remaining owners, and DestroyNow relies on ownedAt_.
  for (std::size_t i = 0; i < owned_.size(); ++i) owned_[i]->ownedAt_ = i;
  timedDestroy_.clear();
}

void Scene::DestroyAll() {
  // Unlike a scene change, this takes persistent objects too.
  for (GameObject* root : rootObjects()) Destroy(*root);
  ProcessDestroys();
  // Frees what is left without hooks, such as templates. The lists after it may name freed objects
  // by now, so they are only cleared, not read.
  owned_.clear();
  live_.clear();
  behaviours_.clear();
  mayResume_.clear();
  for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) list->clear();
  pendingStart_.clear();
  pendingWake_.clear();
  index_.Clear();
}

}  // namespace engine
