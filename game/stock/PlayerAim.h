#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class BooleanManager;
class BoxPanel;
class TriggerShelf;
class VornBox;
class VornController;
class VornLinker;

// The player as the targeting pass's steps see it: the shared flags, the hub
// with its buttons, and what the pass remembers from one frame to the next.
// The player behaviour is one; the step of each kind of target (a box, a big
// box, a row, furniture, a station, the checkout) lives in a file beside
// what it targets and works on this.
class PlayerAim {
 public:
  engine::Ref<VornController> _VornController;
  engine::Ref<BooleanManager> BOOL;
  float Distance = 6;                     // the targeting ray's length
  engine::Ref<engine::Transform> Eraser;  // active while the eraser mode is on
  engine::Ref<engine::Transform> DoorActive;
  engine::Ref<engine::Transform> OBJMoving;  // the store object offered for moving, then moved
  engine::Ref<engine::Transform> SelectedTarget;
  engine::Ref<engine::Transform> LastActiveItem;  // the station the interact button was made for
  engine::Ref<engine::Transform> LastShelf;
  engine::Ref<VornBox> BoxHolding;  // carried (small) or being unpacked (big)
  std::vector<engine::Ref<VornBox>> InteractHistroy;
  std::vector<engine::Ref<TriggerShelf>> ShelfingTriggers;  // rows whose toggle a carry showed
  // The box panel (PickUp, DataPrompt, DropBtn), on the hub's object.
  engine::Ref<BoxPanel> InventoryPanel;
  // The interact button's label, which says what it will do.
  engine::Ref<engine::ui::Text> InteractLabel;

  virtual ~PlayerAim() = default;
  // The camera: where the player looks from.
  virtual engine::Transform* Eye() const = 0;

  VornLinker* Linker() const;
  bool Erasing() const;
  void PlayClick() const;
  // The highlight glow on object for this frame.
  void Glow(engine::GameObject& object) const;
  // Switches off the outline of every box the pass outlined, and the hub's set.
  void CloseOutline();
  void CloseBoxPanel();
  // The placement panel, shown while a ghost is placed.
  void ShowGhostPanel(bool on) const;
  // A ghost placed: its buttons and panel go.
  void EndPlacing() const;
  void LabelInteract(engine::ui::Button& interact, std::string_view action);
  // Shows a notice.
  void Say(const char* text) const;
};
