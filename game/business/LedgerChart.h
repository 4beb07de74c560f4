#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class DayBook;
struct DayRecord;

// The computer's ledger page: the last kDays days as a chart, each day's
// revenue and costs as two bars and the profit as a line of dots between
// marks, over an axis in $ with round steps; a day's column, clicked, shows
// its figures below the chart (today's until then). The parts are built by
// the HUD; each is placed by its anchors as fractions of the plot, so the
// chart fits any window. It is drawn again whenever the figures change.
class LedgerChart : public engine::Behaviour {
 public:
  static constexpr std::size_t kDays = 14;
  static constexpr std::size_t kDotsPerGap = 9;
  static constexpr std::size_t kSteps = 5;  // at most; axis labels: kSteps + 1

  // An axis of round steps from low to low + steps * step that holds the
  // values given and zero, with as small a step as kSteps allow.
  struct Axis {
    double low = 0, step = 1;
    std::size_t steps = kSteps;
    double high() const { return low + static_cast<double>(steps) * step; }
  };
  static Axis AxisFor(double low, double high);

  engine::Ref<DayBook> Book;
  // One per day's slot, oldest at the left.
  std::vector<engine::Ref<engine::ui::Image>> RevenueBars, CostBars, ProfitMarks, Columns;
  std::vector<engine::Ref<engine::ui::Text>> DayLabels;
  std::vector<engine::Ref<engine::ui::Button>> DayButtons;
  // (kDays - 1) * kDotsPerGap dots, gap by gap.
  std::vector<engine::Ref<engine::ui::Image>> LineDots;
  // kSteps + 1 each, bottom first; those above the axis's top are hidden.
  std::vector<engine::Ref<engine::ui::Text>> AxisLabels;
  std::vector<engine::Ref<engine::ui::Image>> Gridlines;
  engine::ui::Image* ZeroLine = nullptr;
  engine::ui::Text* Figures = nullptr;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  // Shows the figures of the day in slot; a slot without a day keeps the choice.
  void Select(std::size_t slot);
  void Redraw();
  // The figures of a day as the page writes them below the chart.
  static std::string FiguresOf(const DayRecord& day);
  std::size_t Selected() const { return selected_; }

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::size_t selected_ = kDays;  // kDays: the latest day
  unsigned drawn_ = 0;
};
