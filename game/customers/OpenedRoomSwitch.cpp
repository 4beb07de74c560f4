/*
 * Derives the room's active state from the blocker at each late update; a null blocker counts as
 * open.
 */
#include "game/customers/OpenedRoomSwitch.h"

#include "engine/core/GameObject.h"

void OpenedRoomSwitch::LateUpdate() {
  if (!Room) return;
  const bool open = !Blocker || Blocker->isDestroyed() || !Blocker->activeInHierarchy();
  if (Room->activeSelf() != open) Room->SetActive(open);
}

void OpenedRoomSwitch::Fields(engine::FieldVisitor& f) {
  f.Field("Blocker", Blocker);
  f.Field("Room", Room);
}
