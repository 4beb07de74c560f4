/*
 * Turns a door about its vertical axis and keeps its state in the object's name. CheckDoor starts
 * the LoadingDoor coroutine and renames the object at once, so the name already shows the new
 * state while the door is still moving.
 */
#include "vornkit/Door.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "vornkit/IStoreStatus.h"

namespace {

constexpr float kSwingSeconds = 0.7f;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void PlaySoundObject(engine::Scene& scene, std::string_view name) {
  engine::GameObject* o = scene.Find(name);
  if (!o) return;
  if (auto* source = o->GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace

void Door::Start() {
  if (!aimed_) Aim();
}

// Runs once, before CheckDoor first renames the object: the angle comes from the original name,
// which is lost after that. A "+" in the name gives 90 degrees, other names -90, and "DoorOpener"
// 180.
void Door::Aim() {
  TargetRotation = Lower(gameObject().name).find('+') != std::string::npos ? 90.0f : -90.0f;
  if (gameObject().name == "DoorOpener") TargetRotation = 180;
  aimed_ = true;
}

void Door::CheckDoor() {
  // The targeting pass adds doors on first look, and a click is read before
  // a new behaviour's start: aim now rather than swing by nothing.
  if (!aimed_) Aim();
  // Any name other than "dooropen" counts as closed, so a door with its original name opens first.
  const bool opening = gameObject().name != "dooropen";
  StartCoroutine(LoadingDoor(opening));
  gameObject().name = opening ? "dooropen" : "doorclose";
}

engine::Coroutine Door::LoadingDoor(bool Status) {
  engine::Transform& t = transform();
  const engine::Quaternion start = t.localRotation();
  const engine::Vector3 e = t.localEulerAngles();
  // Closing undoes opening: with a target of -90, a door at 30 degrees opens to -60 and closes
  // back to 30.
  const engine::Quaternion end =
      engine::Quaternion::Euler(e.x, Status ? e.y + TargetRotation : e.y - TargetRotation, e.z);

  if (t.childCount() > 0) {
    if (t.GetChild(0)->gameObject().name == "CloseStatus") {
      PlaySoundObject(scene(), "Crafting Metallic item 5");
      // Opening the sign door opens the store.
      if (auto* status = scene().FindObjectOfType<Vornkit::Intefaces::IStoreStatus>(true))
        status->SetStoreClosed(!Status);
    } else {
      PlaySoundObject(scene(), Status ? "openDoorSound" : "doorCloseSound");
    }
  }

  float elapsed = 0;
  while (true) {
    elapsed += engine().time().deltaTime;
    // Clamping stops an overshoot on the last frame: 0.35 seconds gives 0.5, while 0.72 gives 1.
    t.SetLocalRotation(engine::Quaternion::Lerp(start, end, engine::Mathf::Clamp01(elapsed / kSwingSeconds)));
    co_await engine::NextFrame();
    if (elapsed >= kSwingSeconds) break;
  }
  t.SetLocalRotation(end);
}
