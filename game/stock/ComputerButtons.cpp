#include "game/stock/ComputerButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ComputerButtons::Fields(engine::FieldVisitor& f) {
  f.Field("ControllerCOMP", ControllerCOMP);
  f.Field("ScroolView", ScroolView);
  f.Field("ContentContainer", ContentContainer);
  f.Field("Items", Items);
}
