// Scene look-ups and changes of VornBackend: finding objects, paths over the
// walkable floor, removing objects at once or after a time.

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/ui/Button.h"
#include "vornkit/NumberText.h"
#include "vornkit/ReferenceCourotine.h"
#include "vornkit/VornBackend.h"

std::vector<engine::ui::Button*> VornBackend::FindAllButtons(const engine::Scene& scene) {
  return scene.FindObjectsOfType<engine::ui::Button>();
}

std::vector<engine::AudioSource*> VornBackend::FindAllSources(const engine::Scene& scene) {
  return scene.FindObjectsOfType<engine::AudioSource>();
}

std::vector<engine::GameObject*> VornBackend::FindAllObjectWithTag(const engine::Scene& scene, const std::string& tag) {
  return scene.FindGameObjectsWithTag(tag);
}

engine::GameObject* VornBackend::FindObjectWithTag(const engine::Scene& scene, const std::string& Tag) {
  // With several matches the first one the scene lists is taken; with none the result is null, so
  // callers must test it.
  const std::vector<engine::GameObject*> tagged = scene.FindGameObjectsWithTag(Tag);
  return tagged.empty() ? nullptr : tagged.front();
}

engine::GameObject* VornBackend::FindObjectWithName(const engine::Scene& scene, const std::string& Name) {
  return scene.Find(Name);
}

void VornBackend::ActionWindow(engine::GameObject& OBJ) { OBJ.SetActive(!OBJ.activeSelf()); }

// The path runs from Player to Target, despite the order of the parameters. An empty result means
// there is no way to walk: either the search failed or it gave fewer than two corners, which form
// no segment.
std::vector<engine::Vector3> VornBackend::SetTargetDirection(const engine::Transform& Target,
                                                             const engine::Transform& Player) {
  auto& nav = Target.engine().services().Get<engine::NavMeshSystem>();
  engine::NavMeshPath path;
  if (!nav.CalculatePath(Player.position(), Target.position(), path) || path.corners.size() < 2) return {};
  return path.corners;
}

void VornBackend::DestroyItem(engine::GameObject& OBJ) {
  // Cleared first, so that no look-up by name, tag or layer finds it in the
  // rest of this frame.
  OBJ.name.clear();
  OBJ.tag = "Untagged";
  OBJ.SetLayer(0);
  OBJ.SetActive(false);
  // Destroy comes last, since the lines above still write to the object.
  OBJ.scene().Destroy(OBJ);
}

// The coroutine runs on a counter object created for it, not on OBJ, which is only handed to
// ActionTake. The returned timer is a component of that counter, so the caller must not delete it.
ReferenceCourotine& VornBackend::StartTiming(engine::GameObject& OBJ, float Time) {
  engine::GameObject& counter = OBJ.scene().Create("VornkitCounter: " + NumberText::FormatGeneral(Time));
  auto& timer = counter.AddComponent<ReferenceCourotine>();
  // Set before the coroutine starts, so that ActionTake cannot run with the time still unset.
  timer.TimeTake = Time;
  timer.StartCoroutine(timer.ActionTake(&OBJ));
  return timer;
}

// Only the obstacle components are destroyed; the objects themselves stay. The name is matched by
// its beginning and by case: "TSP_Rug (1)" counts, "Old TSP_Rug" does not.
void VornBackend::SearchObjectsFixation(engine::Scene& scene) {
  for (engine::GameObject* o : scene.objects())
    if (o->name.starts_with("TSP_Rug"))
      for (engine::NavMeshObstacle* obstacle : o->GetComponents<engine::NavMeshObstacle>()) scene.Destroy(*obstacle);
}
