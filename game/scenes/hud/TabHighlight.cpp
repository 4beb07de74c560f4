/*
 * Polls the page's own active flag in every late update and recolours the tab from it, so nothing
 * has to notify the tab; an unset Page gives the off colours.
 */
#include "game/scenes/hud/TabHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void TabHighlight::LateUpdate() {
  const bool on = Page && Page->activeSelf();
  if (Back) Back->color = on ? BackOn : BackOff;
  if (Label) Label->color = on ? LabelOn : LabelOff;
}

void TabHighlight::Fields(engine::FieldVisitor& f) {
  f.Field("Page", Page);
  f.Field("Back", Back);
  f.Field("Label", Label);
  f.Field("BackOn", BackOn);
  f.Field("BackOff", BackOff);
  f.Field("LabelOn", LabelOn);
  f.Field("LabelOff", LabelOff);
}

}  // namespace game
