#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

class TriggerShelf;

// The price dialog on the price panel: the good's icon, a market price and a
// current price line, and a field with the proposed price. A price is taken
// only within a factor of 1.7 of the reference price (both bounds computed in
// single precision, both allowed): after a fill the reference is the box's
// catalogue price, from a price tag the row's current price. Each opening
// rebinds the confirm button, so it acts on the row last opened; the button
// shows while the dialog is open, and an empty field, a text that is no
// number or a price out of bounds is refused with a notice and the allowed
// range shown in the dialog in the warning colour.
class PriceDialog : public engine::Behaviour {
 public:
  static constexpr float kFactor = 1.7f;

  engine::Ref<engine::ui::Image> ItemImage;
  engine::Ref<engine::ui::Text> MarketPrice;
  engine::Ref<engine::ui::Text> CurrentPrice;
  engine::Ref<engine::ui::InputField> Field;
  engine::Ref<engine::ui::Button> Confirm;
  engine::Ref<engine::ui::Text> Range;  // "允许范围: lowest - highest"
  engine::Ref<TriggerShelf> Shelf;      // the row the dialog works on

  // After a fill of a row without a price: reference = marketPrice.
  void OpenAfterFill(TriggerShelf& row, const engine::Sprite* icon, float marketPrice);
  // From the row's price tag: reference = the row's price when confirmed.
  void OpenFromTag(TriggerShelf& row);
  // The confirmation against reference; true when the price was taken.
  bool TakeRideAction(float reference);

  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

  // The bounds for reference in cents, rounded inwards: both shown ends are
  // accepted, e.g. "允许范围: 0.59 - 1.70" for 1.
  static std::string RangeText(float reference);

 private:
  void Show(TriggerShelf& row, const engine::Sprite* icon, float shown);
  void Refuse(const std::string& text, float reference);
  void Notify(const std::string& text);

  std::optional<engine::Color> rangeInk_;  // the range line's colour as built
};
