#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BooleanManager;
class VornBox;
class VornController;
class VornLinker;

// The box panel on the HUD: while the player looks at a small box it offers
// PickUp and shows the box's goods on DataPrompt; once the box is carried,
// DropBtn puts it down. A button already shown keeps its binding, so the
// panel acts on the box for which it appeared. Nothing is offered while the
// eraser is in the player's hand.
class BoxPanel : public engine::Behaviour {
 public:
  engine::Ref<VornController> _Controller;  // whose buttons (LinkerController) the panel drives
  engine::Ref<BooleanManager> BOOL;         // the eraser mode

  void Start() override;
  // Called every frame by the targeting pass: true while the player looks at
  // BOX, false to withdraw the offer.
  void ActivateInventory(VornBox* BOX, bool Status);
  // PickUp's binding: the box goes into the player's hands, DropBtn appears.
  void TakeAction(VornBox& BOX);
  // DropBtn's binding.
  void MakeDrop(VornBox& BOX);

  void Fields(engine::FieldVisitor& f) override;

 private:
  VornLinker* Linker() const;
};
