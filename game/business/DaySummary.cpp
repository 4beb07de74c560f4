/*
 * Shows one day's figures as texts on a dialog and stops game time while the dialog is active.
 * Show fills the title and the values first and then activates the object; OnEnable and OnDisable
 * do the stopping and restoring. Rows and ValuesOf are matched by position alone, so a row added
 * to one needs its value at the same place in the other.
 */
#include "game/business/DaySummary.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/business/DayRecord.h"

const std::vector<DaySummary::Row>& DaySummary::Rows() {
  static const std::vector<Row> rows = {
      {"收入合计", true},  {"收银台", false},   {"员工收银", false}, {"支出合计", true},  {"商品", false},
      {"家具", false},     {"扩建装修", false}, {"员工工资", false}, {"当日利润", true},  {"达到级别", true},
      {"服务顾客", true},  {"流失顾客", true},  {"已打烊", false},   {"货架空了", false}, {"货架占满", false},
      {"价格太高", false}, {"等待太久", false}, {"畅销商品", true},  {"第一", false},     {"第二", false},
      {"第三", false},
  };
  return rows;
}

std::string DaySummary::Money(double value) {
  // A cent of rounding must not read as "-$0.00".
  if (std::fabs(value) < 0.005) value = 0;
  char text[40];
  // The sign goes before the dollar sign, so the number is printed without its own: -3.5 reads
  // "-$3.50".
  std::snprintf(text, sizeof text, value < 0 ? "-$%.2f" : "$%.2f", std::fabs(value));
  return text;
}

std::vector<std::string> DaySummary::ValuesOf(const DayRecord& d) {
  std::vector<std::string> v = {Money(d.Revenue()),
                                Money(d.counter),
                                Money(d.employee),
                                Money(d.Costs()),
                                Money(d.goods),
                                Money(d.furniture),
                                Money(d.expansions),
                                Money(d.wages),
                                Money(d.Profit()),
                                "商店级别" + std::to_string(d.level),
                                std::to_string(d.served) + " 位",
                                std::to_string(d.LostTotal()) + " 位"};
  for (std::size_t i = 0; i < DayRecord::kLossReasons; ++i) v.push_back(std::to_string(d.lost[i]) + " 位");
  // The heading of the best sellers has no value of its own; the empty text keeps the three goods
  // below on their rows. The total is 12 + 5 + 1 + 3 = 21, as in Rows.
  v.emplace_back("");
  const auto best = d.BestSellers(3);
  // Three values come out even when fewer goods were sold, so texts of an earlier day are
  // overwritten.
  for (std::size_t i = 0; i < 3; ++i)
    v.push_back(i < best.size() ? best[i].first + " ×" + std::to_string(best[i].second) : "—");
  return v;
}

void DaySummary::Show(const DayRecord& day) {
  if (Title) Title->text = "第" + std::to_string(day.day) + "天 结束";
  const std::vector<std::string> values = ValuesOf(day);
  for (std::size_t i = 0; i < Values.size() && i < values.size(); ++i)
    if (Values[i]) Values[i]->text = values[i];
  gameObject().SetActive(true);
}

void DaySummary::OnEnable() {
  // The scale in force is remembered, so a game running at another speed than 1 returns to it.
  timeScale_ = engine().time().timeScale;
  engine().time().timeScale = 0;
}

void DaySummary::OnDisable() { engine().time().timeScale = timeScale_; }

void DaySummary::Fields(engine::FieldVisitor& f) {
  f.Field("Title", Title);
  f.Field("Values", Values);
  f.Field("Continue", Continue);
}
