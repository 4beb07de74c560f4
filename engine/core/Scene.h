#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCasts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeIndex.h"

namespace engine {

class Engine;

// All scene objects of the running game, live ones and templates, in creation
// order. Owns every object; objects are destroyed through Destroy, never freed
// by hand.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  // A new object; under a template parent it is part of that template.
  GameObject& Create(std::string name, Transform* parent = nullptr);
  // A root template: a blueprint for Instantiate that never runs.
  GameObject& CreateTemplate(std::string name);
  // Copies a hierarchy; references inside it are remapped to the copies.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Destroys at the end of this frame, or delay seconds later.
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // Active object by name, or by a path such as "Canvas/Panel/Text".
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Components of type T on active objects (or on any, on request), in
  // creation order. They cost the Ts, not the scene (see TypeIndex).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : index_.Of<T>(live_).all)
      if (includeInactive || c->gameObject().activeInHierarchy()) return casts_.As<T>(*c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : index_.Of<T>(live_).all)
      if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(casts_.As<T>(*c));
    return out;
  }
  // Every behaviour of type T between its OnEnable and its OnDisable (enabled,
  // on an active object), in creation order.
  template <class T>
  std::vector<T*> EnabledBehaviours() const {
    const std::vector<Component*>& enabled = index_.Of<T>(live_).enabled;
    std::vector<T*> out;
    out.reserve(enabled.size());
    for (Component* c : enabled) out.push_back(casts_.As<T>(*c));
    return out;
  }
  // Changes whenever a component of type T joins or leaves the scene or an
  // object changes parent: a lookup of a T through the hierarchy stays valid
  // while this number does.
  template <class T>
  std::uint64_t HierarchyVersion() const {
    return index_.ChangesOf<T>(live_) + reparents_;
  }
  // The scene's table of component casts (see ComponentCasts).
  ComponentCasts& casts() const { return casts_; }
  // Live objects in creation order.
  const std::vector<GameObject*>& objects() const {
    SweepLive();
    return live_;
  }
  std::vector<GameObject*> rootObjects() const;

  // While a batch is open, new components are wired but not woken; closing the
  // outermost batch wakes them in creation order. Scene builds and Instantiate
  // use it so that Awake sees a complete hierarchy.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Frame phases, driven by Engine::Step.
  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void ResumeRoutines(bool endOfFrame);
  void ProcessDestroys();
  // Destroys every object that is not marked to survive scene loads.
  void UnloadForSceneChange();
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  void OnComponentAttached(Component& c);
  void OnReparented() { ++reparents_; }
  void OnActiveChanged(GameObject& root, bool nowActive);
  void Register(Component& c);
  void Wake(Component& c);
  void NoteRoutine(const Behaviour& b);
  void SendEnable(Behaviour& b);
  void SendDisable(Behaviour& b);
  GameObject& NewObject(std::string name, bool isTemplate);
  GameObject& CloneTree(const GameObject& src, Transform* parent, bool asTemplate,
                        std::unordered_map<const void*, void*>& map);
  void MarkDestroyed(GameObject& object);
  // Closes the holes that destroyed behaviours left in the update lists.
  void CloseHoles();
  static void Reindex(std::vector<Behaviour*>& list, std::size_t Behaviour::*at);
  void DestroyNow(GameObject& object);
  void RemoveComponentNow(Component& c);
  void DestroyComponentNow(Component& c);
  // Takes the objects destroyed in this pass off the lists and frees them.
  void Bury();
  void SweepLive() const;
  template <class F>
  void ForEachBehaviour(std::vector<Behaviour*>& list, std::uint8_t quiet, F&& fn);

  Engine& engine_;
  mutable ComponentCasts casts_;
  mutable TypeIndex index_{casts_};
  std::uint64_t reparents_ = 0;
  std::vector<std::unique_ptr<GameObject>> owned_;
  // Live objects, and during a destroy pass the ones it destroyed (expired),
  // swept once rather than erased one by one.
  mutable std::vector<GameObject*> live_;
  mutable bool liveHoles_ = false;
  // What the running destroy pass destroyed, freed when it ends.
  std::vector<std::unique_ptr<Object>> buried_;
  std::vector<Behaviour*> behaviours_;
  // One flag for each of behaviours_: it may hold routines. Set when one
  // starts, cleared by the pass that finds none, so that the routine passes
  // read the behaviours that run routines, not every behaviour of the store.
  std::vector<std::uint8_t> mayResume_;
  // Per hook, the behaviours that may still want it (see Behaviour::Update).
  std::vector<Behaviour*> fixedUpdates_, updates_, lateUpdates_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Component*> pendingWake_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  struct TimedDestroy {
    float at;
    Ref<GameObject> object;
  };
  std::vector<TimedDestroy> timedDestroy_;
  int batchDepth_ = 0;
  bool startsWaiting_ = false;  // a behaviour may be ready for its Start
  bool holes_ = false;          // behaviours_ or pendingStart_ hold destroyed ones as null
  std::uint64_t nextId_ = 1;
};

// Opens a batch for the scope (see Scene::BeginBatch).
class SceneBatch {
 public:
  explicit SceneBatch(Scene& s) : scene_(s) { scene_.BeginBatch(); }
  ~SceneBatch() { scene_.EndBatch(); }
  SceneBatch(const SceneBatch&) = delete;

 private:
  Scene& scene_;
};

}  // namespace engine
