#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

// One entry of the computer's customise page: an expansion (the first or the
// second extra room) or the store colour. It unlocks once the store level + 1
// reaches LevelTarget, is bought once with BtnShop (its own scene-object name
// then holds "done", so entry names are unique) and applied with BtnDone.
class VornCustomize : public engine::Behaviour {
 public:
  // The ordering computer (a library above this one): its object is hidden
  // while the colour editor is open.
  engine::Behaviour* ComputerController = nullptr;
  std::int32_t LevelTarget = 1;
  std::int32_t Price = 0;  // dollars; 0 or less is free
  engine::GameObject* BtnShop = nullptr;
  engine::GameObject* BtnDone = nullptr;
  engine::GameObject* CustomizePage = nullptr;    // hidden while the colour editor is open
  engine::GameObject* PlayerContainer = nullptr;  // likewise
  bool IsColorize = false;
  bool ExpandOne = false;
  bool ExpandTwo = false;
  // What a locked entry shows instead of its buttons; hidden once it unlocks.
  engine::GameObject* LockNote = nullptr;

  // The unlock test and the bought state.
  void Start() override;
  // An entry still locked tests again at every opening of the page, so a
  // level gained since the start counts at once.
  void OnEnable() override;

  // Buy button: pays the price when the cash covers it.
  void TakeActionShop();
  // Apply button: opens the colour editor or the expansion's room.
  void TakeAction();

  void Fields(engine::FieldVisitor& f) override;

 private:
  void Unlock();
  bool IsApplied() const;

  bool started_ = false;
  bool unlocked_ = false;
};
