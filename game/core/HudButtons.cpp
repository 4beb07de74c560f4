/*
 * Hands every button pointer of the table, with its name, to a field visitor, so that an owner of
 * the table can expose them all in one call.
 */
#include "game/core/HudButtons.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"

// A button added to the struct needs its own line here, or visitors will not see it.
void HudButtons::ButtonFields(engine::FieldVisitor& f) {
  f.Field("BtnInteract", BtnInteract);
  f.Field("TurnOff", TurnOff);
  f.Field("Shop", Shop);
  f.Field("Customization", Customization);
  f.Field("LeaveCash", LeaveCash);
  f.Field("SettingBtn", SettingBtn);
  f.Field("TutorialBtn", TutorialBtn);
  f.Field("ActiveEraser", ActiveEraser);
  f.Field("EmptyHand", EmptyHand);
  f.Field("SoundBtn", SoundBtn);
  f.Field("PickUp", PickUp);
  f.Field("DataPrompt", DataPrompt);
  f.Field("DropBtn", DropBtn);
  f.Field("UnpackItem", UnpackItem);
  f.Field("RotateLeft", RotateLeft);
  f.Field("RotateRight", RotateRight);
  f.Field("PlaceBtn", PlaceBtn);
  f.Field("MoveBtn", MoveBtn);
  f.Field("FillShelfBtn", FillShelfBtn);
  f.Field("ChangePriceBtn", ChangePriceBtn);
}
