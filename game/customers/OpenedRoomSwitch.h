#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Keeps Room active exactly while Blocker, the wall piece that closes the
// room off, is hidden or gone: whatever opens the room (an expansion bought
// now, or one restored at start) hides the blocker, and the room's contents
// follow at the next late update. It sits on an object that stays active.
class OpenedRoomSwitch : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Blocker;
  engine::Ref<engine::GameObject> Room;

  void Start() override { LateUpdate(); }
  void LateUpdate() override;

  void Fields(engine::FieldVisitor& f) override;
};
