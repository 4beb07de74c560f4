#include "game/player/Dumpset.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

void Dumpset::Start() {
  for (const auto& cap : BodyCap)
    if (cap) ClosedRotation = cap->rotation();
}

void Dumpset::OpenBox(bool Status) {
  if (Status) {
    if (IsBussy) return;
    StartCoroutine(LoadingAction(true));
    IsBussy = true;
    return;
  }
  // A close in the same frame as an open cancels the open before its lid moves.
  if (IsBussy) StopAllCoroutines();
  StartCoroutine(LoadingAction(false));
}

engine::Coroutine Dumpset::LoadingAction(bool Status) {
  co_await engine::EndOfFrame();
  for (const auto& cap : BodyCap) {
    if (!cap) continue;
    if (auto* anim = cap->gameObject().GetComponent<engine::Animation>()) anim->Play(Status ? "OpenLid" : "CloseLid01");
  }
  IsBussy = false;
}
