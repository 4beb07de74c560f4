/*
 * Opens the price panel for one shelf row, checks the typed price against a reference and writes
 * an accepted price to the row. Both openings go through Show, which fills the panel and clears
 * the confirm button's listeners; each then adds its own listener, so Show has to come first. A
 * press runs TakeRideAction: a refusal leaves the dialog open for another try, a success closes
 * it. Shelf ties the opening to the later press.
 */
#include "game/stock/PriceDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/stock/ComputerController.h"
#include "game/stock/TriggerShelf.h"
#include "vornkit/NumberText.h"

namespace {

std::string Money(float value) { return NumberText::FormatGeneral(value) + "$"; }

}  // namespace

void PriceDialog::Show(TriggerShelf& row, const engine::Sprite* icon, float shown) {
  Shelf = &row;
  gameObject().SetActive(true);
  // Without an icon the picture is cleared, so that the one of an earlier row does not stay.
  if (ItemImage) ItemImage->sprite = icon ? *icon : engine::Sprite{};
  if (MarketPrice) MarketPrice->text = "市场价格:   " + Money(shown);
  if (CurrentPrice) CurrentPrice->text = "当前价格: " + Money(shown);
  if (Field) {
    Field->SetText(NumberText::FormatGeneral(shown));
    Field->selectAllOnFocus = true;
  }
  // A listener left from an earlier opening would check the same press against its own old
  // reference as well.
  if (Confirm) Confirm->onClick.RemoveAllListeners();
  if (Range) {
    // Saved once, at the first opening: later the line may be red from a refusal, and red would
    // then be kept as its normal colour.
    if (!rangeInk_) rangeInk_ = Range->color;
    Range->text = RangeText(shown);
    Range->color = *rangeInk_;
  }
  Update();
}

// For a reference of 2 the bounds are about 1.176 and 3.4, which gives 1.18 and 3.40.
std::string PriceDialog::RangeText(float reference) {
  // Single precision, as the check itself.
  const float lowest = reference / kFactor;
  const float highest = reference * kFactor;
  float low = std::ceil(lowest * 100) / 100;
  // Scaling to cents and back rounds in single precision and can land just outside the bound; one
  // cent inwards corrects that.
  if (low < lowest) low += 0.01f;
  float high = std::floor(highest * 100) / 100;
  if (high > highest) high -= 0.01f;
  return "允许范围: " + NumberText::FormatFixed2(low) + " - " + NumberText::FormatFixed2(std::max(high, low));
}

void PriceDialog::Refuse(const std::string& text, float reference) {
  Notify(text);
  if (Range) {
    Range->text = RangeText(reference);
    Range->color = game::Palette::SignRed;
  }
}

void PriceDialog::OpenAfterFill(TriggerShelf& row, const engine::Sprite* icon, float marketPrice) {
  Show(row, icon, marketPrice);
  // The reference travels with the listener, so it stays the price given at the opening whatever
  // the row's price becomes.
  if (Confirm) Confirm->onClick.AddListener([this, marketPrice] { TakeRideAction(marketPrice); });
}

void PriceDialog::OpenFromTag(TriggerShelf& row) {
  const auto* hub = scene().FindObjectOfType<VornController>(true);
  const ::ComputerController* catalogue = hub ? hub->ComputerController : nullptr;
  const ShopItem* item = catalogue ? catalogue->ItemByIcon(row.IconNameItem) : nullptr;
  Show(row, item ? &item->ImageIcon : nullptr, NumberText::TryParseFloat(row.Price()).value_or(0));
  if (!Confirm) return;
  Confirm->onClick.AddListener([this] {
    if (auto* audio = scene().FindObjectOfType<VornAudioManager>(true); audio && audio->ClickSound)
      audio->ClickSound->Play();
    // The price is read again at the press, not taken from the opening.
    if (Shelf) TakeRideAction(NumberText::TryParseFloat(Shelf->Price()).value_or(0));
  });
}

bool PriceDialog::TakeRideAction(float reference) {
  // A missing field reads as empty text and is refused the same way.
  const std::string typed = Field ? Field->text() : std::string();
  if (typed.empty()) {
    Refuse("先定价", reference);
    return false;
  }
  // "-", "." and "-." are what the field lets through on the way to a number.
  const auto price = NumberText::TryParseFloat(typed);
  if (!price) {
    Refuse("价格须是数字", reference);
    return false;
  }
  if (!Shelf) return false;
  const float highest = reference * kFactor;
  const float lowest = reference / kFactor;
  // Both comparisons are strict, so a price equal to a bound is taken. With a reference of 10, 17
  // passes and 17.01 is too high; 5.89 passes and 5.88 is too low.
  if (*price > highest) {
    Refuse("价格太高，没办法", reference);
    return false;
  }
  if (*price < lowest) {
    Refuse("价格太低，没办法", reference);
    return false;
  }
  Shelf->SetPrices(NumberText::FormatGeneral(*price));
  Notify("价格设置完成");
  Shelf->UpdateShelfData();
  // Show brings the button back at the next opening through its call to Update.
  if (Confirm) Confirm->gameObject().SetActive(false);
  gameObject().SetActive(false);
  return true;
}

// Whichever way the dialog opened, its confirm button shows while it is open:
// an empty field is refused with a word, never left without an answer.
void PriceDialog::Update() {
  if (Confirm) Confirm->gameObject().SetActive(true);
}

void PriceDialog::Notify(const std::string& text) {
  if (auto* hub = scene().FindObjectOfType<VornController>(true)) hub->SpawnNotification({text});
}

void PriceDialog::Fields(engine::FieldVisitor& f) {
  f.Field("ItemImage", ItemImage);
  f.Field("MarketPrice", MarketPrice);
  f.Field("CurrentPrice", CurrentPrice);
  f.Field("Field", Field);
  f.Field("Confirm", Confirm);
  f.Field("Range", Range);
  f.Field("Shelf", Shelf);
}
