#include "game/stock/ComputerController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/stock/ComputerButtons.h"

void ShopItem::Fields(engine::FieldVisitor& f) {
  f.Field("NameItem", NameItem);
  f.Field("DescriptionItem", DescriptionItem);
  f.Field("PriceItem", PriceItem);
  f.Field("Level", Level);
  f.Field("OBJ", OBJ);
  f.Field("ImageIcon", ImageIcon.name);
  f.Field("AddToBasket", AddToBasket);
  f.Field("IsBigBox", IsBigBox);
  f.Field("ShouldPlaceInside", ShouldPlaceInside);
}

void ComputerController::Fields(engine::FieldVisitor& f) {
  f.Field("PanelShop", PanelShop);
  f.Field("PanelCustomize", PanelCustomize);
  f.Field("PanelBasket", PanelBasket);
  f.Field("ClearBasket", ClearBasket);
  f.Field("OrderBtn", OrderBtn);
  f.Field("BasketSall", BasketSall);
  f.Field("LockPanel", LockPanel);
  f.Field("RewardHelper", RewardHelper);
  f.Field("LockLevel", LockLevel.name);
  f.Field("COMP", COMP);
  f.Field("OriginalNames", OriginalNames);
  f.Field("PriceCash", PriceCash);
  f.Field("TotalItems", TotalItems);
  f.Field("TotalPrice", TotalPrice);
  f.Field("TotalPricePaid", TotalPricePaid);
}
