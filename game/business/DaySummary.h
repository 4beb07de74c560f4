#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

struct DayRecord;

// The day's summary, on its dialog: a title and one value per row of Rows().
// While it shows, game time stands still.
class DaySummary : public engine::Behaviour {
 public:
  struct Row {
    const char* label;
    bool heading;  // a section's first row, drawn stronger
  };
  // The rows in order; the dialog is built from them and Values follow them.
  static const std::vector<Row>& Rows();
  // The rows of the money and the level; the customers and the goods follow.
  static constexpr std::size_t kMoneyRows = 10;
  // A day's values, one per row.
  static std::vector<std::string> ValuesOf(const DayRecord& day);
  static std::string Money(double value);

  engine::ui::Text* Title = nullptr;
  std::vector<engine::Ref<engine::ui::Text>> Values;
  engine::ui::Button* Continue = nullptr;  // 继续

  // Fills the dialog with day's figures and shows it.
  void Show(const DayRecord& day);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  float timeScale_ = 1;
};
