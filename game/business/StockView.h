#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/business/StockCount.h"

namespace engine::ui {
class Text;
}

class ComputerController;
class DayBook;

// The computer's stock page: one line per good the store holds (StockCount),
// copied from a hidden row template whose texts are named "Name", "Shelves",
// "Boxes", "Sold", "Prices", "Market" and "Free" and whose button "Restock"
// puts one full box of the good in the computer's basket, under the basket's
// rules. The page counts again while it shows, twice a second.
class StockView : public engine::Behaviour {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  engine::GameObject* RowTemplate = nullptr;
  engine::ui::Text* FreeRows = nullptr;   // the store's rows free for a new good
  engine::GameObject* Nothing = nullptr;  // shown while the store holds no goods
  engine::Ref<DayBook> Book;
  engine::Ref<ComputerController> Computer;

  void OnEnable() override;
  void Update() override;
  void Refresh();
  // One full box of the good into the basket; the basket says when it is full.
  void Restock(const std::string& good);
  const std::vector<StockLine>& Lines() const { return lines_; }
  // The shown line objects, in order (the template's copies that are active).
  std::vector<engine::GameObject*> ShownRows() const;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::GameObject& RowAt(std::size_t i);

  std::vector<StockLine> lines_;
  std::vector<engine::Ref<engine::GameObject>> rows_;
  float sinceRefresh_ = 0;
};
