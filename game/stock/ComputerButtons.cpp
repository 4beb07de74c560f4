/*
 * Turns a click on a category button into a SpawnList call on the ordering computer, once Bind has
 * attached the listener.
 */
#include "game/stock/ComputerButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

void ComputerButtons::TakeController() {
  ComputerController* controller = ControllerCOMP.get();
  if (!controller) return;
  engine::Transform* content = ContentContainer.get();
  // The first child must stay the template, since each entry is copied from it.
  engine::Transform* first = content ? content->GetChild(0) : nullptr;
  controller->SpawnList(ScroolView, content, first ? &first->gameObject() : nullptr, Items, *this);
}

void ComputerButtons::Bind() {
  auto* button = gameObject().GetComponent<engine::ui::Button>();
  if (!button) return;
  button->onClick.RemoveListener(binding_);
  // The listener holds a reference it tests on each click, not a bare this, so an emptied
  // reference makes the click do nothing.
  engine::Ref<ComputerButtons> self(this);
  binding_ = button->onClick.AddListener([self] {
    if (self) self->TakeController();
  });
}

void ComputerButtons::Fields(engine::FieldVisitor& f) {
  f.Field("ControllerCOMP", ControllerCOMP);
  f.Field("ScroolView", ScroolView);
  f.Field("ContentContainer", ContentContainer);
  f.Field("Items", Items);
}
