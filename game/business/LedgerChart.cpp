/*
 * Charts the latest days of the book: bars for revenue and costs, a dotted line for profit, and
 * the chosen day's figures as text. It creates no parts but places, shows or hides those listed in
 * its fields. Redraw rebuilds the whole picture and is called on enabling, on a selection and when
 * the book's version differs from drawn_. Positions are fractions of the plot, with heights scaled
 * by the axis from AxisFor. Lists may be short or hold empty entries, since the placing helpers
 * ignore null.
 */
#include "game/business/LedgerChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/business/DayBook.h"
#include "game/business/DaySummary.h"

namespace {

using engine::Vector2;

constexpr engine::Color kColumnOff{0, 0, 0, 0};
constexpr engine::Color kColumnOn{0.20f, 0.45f, 0.85f, 0.08f};

engine::ui::RectTransform* RectOf(engine::Component* c) {
  return c ? c->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Spans the part of the plot between two corners, given as fractions.
void Span(engine::Component* c, Vector2 min, Vector2 max) {
  engine::ui::RectTransform* r = RectOf(c);
  if (!r) return;
  r->anchorMin = min;
  r->anchorMax = max;
  r->anchoredPosition = {};
  // With no offset and no extra size the edges lie on the anchors, so the bar follows the plot
  // when it is resized.
  r->sizeDelta = {};
}

// Centres the part, at its own size, on a point of the plot given as fractions.
void At(engine::Component* c, Vector2 point) {
  engine::ui::RectTransform* r = RectOf(c);
  if (!r) return;
  r->anchorMin = r->anchorMax = point;
  r->anchoredPosition = {};
}

// A rule across the plot at a height given as a fraction.
void Rule(engine::Component* c, float at) {
  engine::ui::RectTransform* r = RectOf(c);
  if (!r) return;
  r->anchorMin = {0, at};
  r->anchorMax = {1, at};
  r->anchoredPosition = {};
  // Both anchors share one height, so the 2 is the rule's thickness while its width follows the
  // plot.
  r->sizeDelta = {0, 2};
}

void Show(engine::Component* c, bool shown) {
  // Only a real change reaches SetActive, so a redraw leaves parts already in the right state
  // alone.
  if (c && c->gameObject().activeSelf() != shown) c->gameObject().SetActive(shown);
}

std::string AxisMoney(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value < 0 ? "-$%.0f" : "$%.0f", std::fabs(value));
  return text;
}

}  // namespace

LedgerChart::Axis LedgerChart::AxisFor(double low, double high) {
  low = std::min(low, 0.0);
  // The range includes 0 and spans at least 10, so a first day without figures still gets an axis
  // and log10 never sees 0.
  high = std::max({high, low + 10.0, 0.0});
  const double raw = (high - low) / static_cast<double>(kSteps);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  // Takes the first round step that covers the range in at most kSteps. If kSteps were 4, a range
  // of 0 to 900 would give raw 225 and magnitude 100: steps of 100 need 9 and of 200 need 5, but
  // 250 needs 4 and is chosen.
  for (const double nice : {1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
    const double step = nice * magnitude;
    // Starting on a multiple of the step puts 0 on a gridline. It can also lengthen the range
    // below low, which is why candidates go beyond 10.
    const double from = std::floor(low / step) * step;
    // The small allowance keeps a rounding error just above a whole number from adding a step.
    const auto steps = static_cast<std::size_t>(std::max(1.0, std::ceil((high - from) / step - 1e-9)));
    if (steps <= kSteps) return {from, step, steps};
  }
  return {low, raw * 2, kSteps};
}

void LedgerChart::Awake() {
  for (std::size_t i = 0; i < DayButtons.size(); ++i)
    if (DayButtons[i])
      DayButtons[i]->onClick.AddListener([chart = engine::Ref<LedgerChart>(this), i] {
        if (chart) chart->Select(i);
      });
}

void LedgerChart::OnEnable() {
  // kDays is no slot; it stands for the latest day, whichever slot that is in.
  selected_ = kDays;
  Redraw();
}

void LedgerChart::LateUpdate() {
  if (Book && Book->Version() != drawn_) Redraw();
}

void LedgerChart::Select(std::size_t slot) {
  const std::size_t days = Book ? Book->Ledger().LastDays(kDays).size() : 0;
  if (slot >= days) return;
  // Choosing the last filled slot stores kDays, so the choice moves on when a new day begins. With
  // five days, slot 4 becomes kDays and slot 3 stays 3.
  selected_ = slot + 1 == days ? kDays : slot;
  Redraw();
}

std::string LedgerChart::FiguresOf(const DayRecord& d) {
  using M = DaySummary;
  std::string text = "第" + std::to_string(d.day) + "天   收入 " + M::Money(d.Revenue()) + "（收银台 " +
                     M::Money(d.counter) + " · 员工 " + M::Money(d.employee) + "）   利润 " + M::Money(d.Profit());
  text += "\n支出 " + M::Money(d.Costs()) + "（商品 " + M::Money(d.goods) + " · 家具 " + M::Money(d.furniture) +
          " · 扩建装修 " + M::Money(d.expansions) + (d.wages > 0 ? " · 工资 " + M::Money(d.wages) : std::string()) +
          "）";
  text += "\n服务顾客 " + std::to_string(d.served) + " 位 · 流失 " + std::to_string(d.LostTotal()) + " 位";
  const auto best = d.BestSellers(3);
  if (!best.empty()) {
    text += " · 畅销";
    for (const auto& [name, count] : best) text += " " + name + "×" + std::to_string(count);
  }
  return text;
}

void LedgerChart::Redraw() {
  if (!Book) return;
  // Noted before drawing, so LateUpdate does not draw the same version again.
  drawn_ = Book->Version();
  const std::vector<DayRecord> days = Book->Ledger().LastDays(kDays);
  double low = 0, high = 0;
  for (const DayRecord& d : days) {
    low = std::min(low, d.Profit());
    high = std::max({high, d.Revenue(), d.Costs(), d.Profit()});
  }
  const Axis axis = AxisFor(low, high);
  // On an axis from -250 to 750, 0 lies at 0.25 and 500 at 0.75.
  const auto y = [&](double v) { return static_cast<float>((v - axis.low) / (axis.high() - axis.low)); };
  const float zero = y(0);
  const float slot = 1.0f / static_cast<float>(kDays);
  // LastDays ends with today for any n above 0, so there is a last day to fall back on.
  const std::size_t chosen = selected_ >= days.size() ? days.size() - 1 : selected_;
  std::vector<Vector2> marks;
  for (std::size_t i = 0; i < kDays; ++i) {
    const bool has = i < days.size();
    const float x = static_cast<float>(i) * slot;
    auto part = [&](const std::vector<engine::Ref<engine::ui::Image>>& v) {
      return i < v.size() ? v[i].get() : nullptr;
    };
    Show(part(RevenueBars), has);
    Show(part(CostBars), has);
    Show(part(ProfitMarks), has);
    if (i < DayLabels.size() && DayLabels[i]) DayLabels[i]->text = has ? std::to_string(days[i].day) : "";
    if (engine::ui::Image* column = part(Columns)) column->color = has && i == chosen ? kColumnOn : kColumnOff;
    if (!has) continue;
    // The two bars leave 0.14 of the slot free on each side and 0.02 between them. The max keeps a
    // bar from turning upside down below the zero line.
    Span(part(RevenueBars), {x + slot * 0.14f, zero}, {x + slot * 0.49f, std::max(zero, y(days[i].Revenue()))});
    Span(part(CostBars), {x + slot * 0.51f, zero}, {x + slot * 0.86f, std::max(zero, y(days[i].Costs()))});
    marks.push_back({x + slot * 0.5f, y(days[i].Profit())});
    At(part(ProfitMarks), marks.back());
  }
  for (std::size_t k = 0; k < LineDots.size(); ++k) {
    // Dots are dealt out gap by gap, evenly between two marks and never on them. With 3 dots per
    // gap, dot 4 is the second in gap 1, at t = 2/4. Gaps without a day at both ends hide theirs.
    const std::size_t gap = k / kDotsPerGap;
    const bool has = gap + 1 < marks.size();
    Show(LineDots[k].get(), has);
    if (!has) continue;
    const float t = static_cast<float>(k % kDotsPerGap + 1) / static_cast<float>(kDotsPerGap + 1);
    At(LineDots[k].get(), marks[gap] + (marks[gap + 1] - marks[gap]) * t);
  }
  for (std::size_t k = 0; k <= kSteps; ++k) {
    const bool shown = k <= axis.steps;
    // Passes 1 for lines beyond axis.steps; those are hidden, and the min below keeps them inside
    // the plot.
    const float at = static_cast<float>(k) / static_cast<float>(axis.steps);
    if (k < AxisLabels.size() && AxisLabels[k]) {
      Show(AxisLabels[k].get(), shown);
      AxisLabels[k]->text = AxisMoney(axis.low + static_cast<double>(k) * axis.step);
      if (auto* r = RectOf(AxisLabels[k].get())) r->anchorMin = r->anchorMax = {0, std::min(at, 1.0f)};
    }
    if (k < Gridlines.size()) {
      Show(Gridlines[k].get(), shown);
      Rule(Gridlines[k].get(), std::min(at, 1.0f));
    }
  }
  Rule(ZeroLine, zero);
  if (Figures && !days.empty()) Figures->text = FiguresOf(days[chosen]);
}

void LedgerChart::Fields(engine::FieldVisitor& f) {
  f.Field("Book", Book);
  f.Field("RevenueBars", RevenueBars);
  f.Field("CostBars", CostBars);
  f.Field("ProfitMarks", ProfitMarks);
  f.Field("Columns", Columns);
  f.Field("DayLabels", DayLabels);
  f.Field("DayButtons", DayButtons);
  f.Field("LineDots", LineDots);
  f.Field("AxisLabels", AxisLabels);
  f.Field("Gridlines", Gridlines);
  f.Field("ZeroLine", ZeroLine);
  f.Field("Figures", Figures);
}
