#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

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
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : live_)
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : live_)
      if (includeInactive || o->activeInHierarchy())
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  // Live objects in creation order.
  const std::vector<GameObject*>& objects() const { return live_; }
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
  void OnComponentAttached(Component& c);
  void OnActiveChanged(GameObject& root, bool nowActive);
  void Register(Component& c);
  void Wake(Component& c);
  void SendEnable(Behaviour& b);
  void SendDisable(Behaviour& b);
  GameObject& NewObject(std::string name, bool isTemplate);
  GameObject& CloneTree(const GameObject& src, Transform* parent, bool asTemplate,
                        std::unordered_map<const void*, void*>& map);
  void MarkDestroyed(GameObject& object);
  void DestroyNow(GameObject& object);
  void RemoveComponentNow(Component& c);
  template <class F>
  void ForEachBehaviour(F&& fn);

  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> live_;
  std::vector<Behaviour*> behaviours_;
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
