#include "game/scenes/SignLamp.h"

#include "engine/core/Scene.h"
#include "game/art/PropFactory.h"
#include "game/art/WorldText.h"
#include "game/core/BooleanManager.h"

void SignLamp::Start() {
  if (!BOOL) BOOL = scene().FindObjectOfType<BooleanManager>(true);
  for (game::WorldText* face : gameObject().GetComponentsInChildren<game::WorldText>(true)) faces_.emplace_back(face);
}

void SignLamp::LateUpdate() {
  if (!BOOL) return;
  // Every frame: the glow of a looked-at door fades every emission of the
  // door, the plate's own light included, so the plate is lit again here.
  game::PropFactory::SetSignOpen(gameObject(), !BOOL->IsClosed);
  const char* words = BOOL->IsClosed ? kClosedWords : kOpenWords;
  for (const engine::Ref<game::WorldText>& face : faces_)
    if (face && face->text != words) face->text = words;
}

void SignLamp::Fields(engine::FieldVisitor& f) { f.Field("BOOL", BOOL); }
