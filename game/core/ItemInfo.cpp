#include "game/core/ItemInfo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void ItemInfo::Start() {
  engine::GameObject& good = gameObject();
  if (good.GetComponent<engine::Collider>()) return;
  auto& box = good.AddComponent<engine::BoxCollider>();
  const auto* look = good.GetComponent<engine::MeshRenderer>();
  if (look && look->mesh) {
    look->mesh->Build();  // goods' meshes wait to be drawn
    const engine::Bounds b = look->mesh->ComputeBounds();
    box.center = b.center;
    box.size = b.size();
  }
}

void ItemInfo::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name != "ScanTrigger") return;
  if (engine::GameObject* beep = scene().Find("etfx_explosion_scan"))
    if (auto* sound = beep->GetComponent<engine::AudioSource>()) sound->Play();
  // The body is what makes the good fall. Entering the trigger again repeats the beep but adds no
  // second body.
  if (!gameObject().GetComponent<engine::Rigidbody>()) gameObject().AddComponent<engine::Rigidbody>();
}

void ItemInfo::Fields(engine::FieldVisitor& f) {
  f.Field("Priceitem", Priceitem);
  f.Field("ItemName", ItemName);
  f.Field("IDInstance", IDInstance);
  f.Field("IconItem", IconItem);
}
