/*
 * Builds the clock pill, the end-of-day dialog and the computer's ledger and stock pages as trees
 * of UI objects, and returns pointers to the parts that are driven later. Build passes one
 * BusinessHudRefs through four builders, each filling its own fields. The dialog and page builders
 * attach a view component and give it pointers to the labels, bars and buttons they create, so the
 * order in which its lists are filled is what ties an entry to its row or day. No business figures
 * are worked out here and no click handlers are attached.
 */
#include "game/scenes/hud/BusinessPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/art/Palette.h"
#include "game/business/DaySummary.h"
#include "game/business/LedgerChart.h"
#include "game/business/StockView.h"
#include "game/core/KeyShortcut.h"
#include "game/core/ModalPanel.h"
#include "game/scenes/hud/ComputerScreen.h"
#include "game/scenes/hud/HudSprites.h"
#include "game/scenes/hud/HudWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Transform;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using W = HudWidgets;

// The legend's keys and the chart's bars, dots and marks take these same constants, so a colour
// changed here stays matched between them.
constexpr Color kRevenue = Palette::SignBlue;
constexpr Color kCosts = Color::Hex(0xE0823A);
constexpr Color kProfit = Palette::SignGreen;

// Spans the parent between two fractions of its width, at a fixed height.
void Between(GameObject& o, float from, float to, float height) {
  // With the anchors apart, sizeDelta.x is added to the span between them, so -8 leaves 4 units
  // free on either side. From 0.20 to 0.29 of a row 1000 wide is 90, which makes the object 82
  // wide.
  auto& r = *o.GetComponent<engine::ui::RectTransform>();
  r.anchorMin = {from, 0.5f};
  r.anchorMax = {to, 0.5f};
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {};
  r.sizeDelta = {-8, height};
}

// A picture that ignores the pointer, so a click on a bar or dot reaches the day column behind it.
// It hangs by its own centre from the parent's lower left corner, so an anchored position given
// later is measured from that corner to the centre.
Image& Plain(const W& w, std::string name, Transform* parent, std::string_view sprite, Color c, Vector2 size) {
  Image& image = w.Picture(std::move(name), parent, sprite, c);
  image.raycastTarget = false;
  W::Place(image.gameObject(), {0, 0}, {0.5f, 0.5f}, {}, size);
  return image;
}

// ---- The clock ----------------------------------------------------------------

void BuildClock(const W& w, Transform* layer, BusinessHudRefs& r) {
  // The offset of -236 is the info box's 24 + 200 plus a gap of 12.
  Image& pill = w.Picture("DayInfo", layer, HudSprites::kPanel, W::kGlass);
  pill.raycastTarget = false;
  // Under the store's info box (24 from the corner, 200 high).
  W::Place(pill.gameObject(), {0, 1}, {0, 1}, {24, -236}, {470, 64});
  r.DayClock = &w.Label("DayClock", &pill.transform(), "第1天 08:00", 32, Color::white(), TextAnchor::MiddleLeft);
  W::Place(r.DayClock->gameObject(), {0, 0.5f}, {0, 0.5f}, {24, 0}, {270, 56});
  W::ShrinkToFit(*r.DayClock, 18);
  // The clock ends at 24 + 270 = 294 and this label starts at 470 - 22 - 150 = 298, so longer text
  // has to shrink: widening either label would make them overlap.
  r.StoreState = &w.Label("StoreState", &pill.transform(), "已打烊", 30, Color::white(), TextAnchor::MiddleRight);
  W::Place(r.StoreState->gameObject(), {1, 0.5f}, {1, 0.5f}, {-22, 0}, {150, 56});
  W::ShrinkToFit(*r.StoreState, 18);
}

// ---- The summary --------------------------------------------------------------

void BuildSummary(const W& w, Transform* root, BusinessHudRefs& r) {
  constexpr Vector2 size{1080, 800};
  constexpr float rowHeight = 46, top = 140, column = 500;
  GameObject& panel = w.Dialog("PanelDaySummary", root, "第1天 结束", size);
  // Only its button goes on to the next day.
  panel.GetComponent<ModalPanel>()->ClosesOnEscape = false;
  // Relies on the child order made by Dialog: the frame is the panel's first child and the title
  // text is the frame's first child.
  Transform* frame = panel.transform().GetChild(0);
  auto& summary = panel.AddComponent<DaySummary>();
  summary.Title = frame->GetChild(0)->gameObject().GetComponent<Text>();
  const auto& rows = DaySummary::Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The first kMoneyRows rows fill the left column and the rest start again at the top of the
    // right one. Offsets count from the frame's top centre: the left column starts at -540 + 40 =
    // -500, the right at 20.
    const bool second = i >= DaySummary::kMoneyRows;
    const std::size_t line = second ? i - DaySummary::kMoneyRows : i;
    const float x = second ? 20 : -size.x * 0.5f + 40;
    const float y = -top - static_cast<float>(line) * rowHeight;
    const bool heading = rows[i].heading;
    const float indent = heading ? 0 : 28;
    Text& label = w.Label(std::string("Row") + std::to_string(i), frame, rows[i].label, heading ? 30 : 27,
                          heading ? W::kInk : W::kInkSoft, TextAnchor::MiddleLeft);
    W::Place(label.gameObject(), {0.5f, 1}, {0, 0.5f}, {x + indent, y}, {200 - indent, rowHeight});
    W::ShrinkToFit(label, 18);
    // A child of its label, offset by the label's width, so indented and heading values line up:
    // with indent 28 the label starts at x + 28 and the value 172 further on, at x + 200. It is
    // 280 wide and ends at x + 480, which is -20 for the left column, clear of the right one's 20.
    Text& value = w.Label("Value", &label.transform(), "", heading ? 30 : 27, heading ? W::kInk : W::kInkSoft,
                          TextAnchor::MiddleRight);
    W::Place(value.gameObject(), {0, 0.5f}, {0, 0.5f}, {200 - indent, 0}, {column - 220, rowHeight});
    W::ShrinkToFit(value, 16);
    // Pushed once per row, headings included, so Values[i] belongs to Rows()[i].
    summary.Values.emplace_back(&value);
  }
  Button& go = w.PillButton("DaySummaryContinue", frame, "继续", Palette::SignGreen, {320, 88}, 36);
  W::Place(go.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 36}, {320, 88});
  w.KeyHint(go, Key::Enter, "Enter", {10, -2});
  // Must follow KeyHint: the shortcut component is used unchecked and has to be on the button by
  // now.
  go.gameObject().GetComponent<KeyShortcut>()->padKey = Key::PadA;
  summary.Continue = &go;
  r.Summary = &summary;
}

// ---- The ledger page ------------------------------------------------------------

void Legend(const W& w, Transform* page) {
  GameObject& row = w.Node("Legend", page);
  W::Place(row, {0, 1}, {0, 1}, {24, -12}, {900, 56});
  const struct {
    const char* name;
    const char* label;
    Color color;
    const char* sprite;
  } keys[] = {{"RevenueKey", "收入", kRevenue, HudSprites::kPanel},
              {"CostsKey", "支出", kCosts, HudSprites::kPanel},
              {"ProfitKey", "利润", kProfit, HudSprites::kCircle}};
  // Left edge of the next key. A swatch, gap and label take 28 + 10 + 110 = 148 of the 160 step,
  // and after three keys x is 480, so the hint runs from 490 to 890 inside the 900 wide row.
  float x = 0;
  for (const auto& k : keys) {
    Image& swatch = w.Picture(k.name, &row.transform(), k.sprite, k.color);
    swatch.raycastTarget = false;
    W::Place(swatch.gameObject(), {0, 0.5f}, {0, 0.5f}, {x, 0}, {28, 28});
    Text& t = w.Label("Text", &swatch.transform(), k.label, 28, W::kInk, TextAnchor::MiddleLeft);
    W::Place(t.gameObject(), {1, 0.5f}, {0, 0.5f}, {10, 0}, {110, 44});
    x += 160;
  }
  Text& hint =
      w.Label("LedgerHint", &row.transform(), "最近14天 · 点击某一天查看明细", 24, W::kInkSoft, TextAnchor::MiddleLeft);
  W::Place(hint.gameObject(), {0, 0.5f}, {0, 0.5f}, {x + 10, 0}, {400, 44});
  W::ShrinkToFit(hint, 16);
}

// Makes kSteps + 1 gridlines, since both ends of the scale need one, and a label for each at the
// same index. The lines have no width and all start at the plot's lower left corner, so they must
// be sized and placed before they show anything.
void ChartAxis(const W& w, Transform* plot, LedgerChart& chart) {
  for (std::size_t k = 0; k <= LedgerChart::kSteps; ++k) {
    chart.Gridlines.emplace_back(&Plain(w, "Grid", plot, "", Color(0, 0, 0, 0.08f), {0, 2}));
    Text& label = w.Label("Axis", plot, "$0", 24, W::kInkSoft, TextAnchor::MiddleRight);
    W::Place(label.gameObject(), {0, 0}, {1, 0.5f}, {-12, 0}, {130, 32});
    W::ShrinkToFit(label, 16);
    chart.AxisLabels.emplace_back(&label);
  }
  chart.ZeroLine = &Plain(w, "ZeroLine", plot, "", Color(0, 0, 0, 0.35f), {0, 2});
  Text& days = w.Label("DaysCaption", plot, "天数", 22, W::kInkSoft, TextAnchor::UpperRight);
  W::Place(days.gameObject(), {0, 0}, {1, 1}, {-12, -18}, {130, 30});
}

// Splits the plot's width into kDays equal columns by anchors, so they follow the plot's size.
// Columns, buttons, labels and both bar lists share the day's index.
void ChartDays(const W& w, Transform* plot, LedgerChart& chart) {
  const float slot = 1.0f / static_cast<float>(LedgerChart::kDays);
  for (std::size_t i = 0; i < LedgerChart::kDays; ++i) {
    // Fully transparent but still a raycast target, unlike the Plain pictures, so the whole height
    // of the day can be clicked, not just its bars.
    Image& column = w.Picture("Day" + std::to_string(i), plot, HudSprites::kPanel, Color(0, 0, 0, 0));
    auto& r = *column.gameObject().GetComponent<engine::ui::RectTransform>();
    r.anchorMin = {static_cast<float>(i) * slot, 0};
    r.anchorMax = {static_cast<float>(i + 1) * slot, 1};
    r.anchoredPosition = {};
    r.sizeDelta = {};
    auto& pick = column.gameObject().AddComponent<Button>();
    pick.targetGraphic = &column;
    Text& label = w.Label("DayLabel", &column.transform(), "", 24, W::kInkSoft);
    W::Place(label.gameObject(), {0.5f, 0}, {0.5f, 1}, {0, -6}, {80, 36});
    W::ShrinkToFit(label, 14);
    chart.Columns.emplace_back(&column);
    chart.DayButtons.emplace_back(&pick);
    chart.DayLabels.emplace_back(&label);
  }
  // Separate loops keep the sibling order: columns, bars, line dots, then profit marks, so later
  // ones draw over earlier ones.
  for (std::size_t i = 0; i < LedgerChart::kDays; ++i) {
    chart.RevenueBars.emplace_back(&Plain(w, "Revenue", plot, "", kRevenue, {}));
    chart.CostBars.emplace_back(&Plain(w, "Costs", plot, "", kCosts, {}));
  }
  // The line runs between neighbouring days, so there is one gap fewer than days: 14 days would
  // need 13 gaps of kDotsPerGap dots.
  for (std::size_t k = 0; k < (LedgerChart::kDays - 1) * LedgerChart::kDotsPerGap; ++k)
    chart.LineDots.emplace_back(&Plain(w, "Dot", plot, HudSprites::kCircle, kProfit, {7, 7}));
  for (std::size_t i = 0; i < LedgerChart::kDays; ++i)
    chart.ProfitMarks.emplace_back(&Plain(w, "Profit", plot, HudSprites::kCircle, kProfit, {20, 20}));
}

void BuildLedger(const W& w, const ComputerScreenRefs& computer, BusinessHudRefs& r) {
  const ComputerPage p = ComputerScreen::AddPage(w, computer, 2, "PanelLedger", "LedgerPage", "账本");
  Transform* page = &p.page->transform();
  Legend(w, page);
  auto& chart = p.page->AddComponent<LedgerChart>();
  GameObject& plot = w.Node("Plot", page);
  // The left inset of 160 holds the axis labels, which reach 12 + 130 = 142 out from the plot; the
  // 96 at the top clears the legend, which ends at 12 + 56 = 68.
  W::Fill(plot, 160, 250, 40, 96);
  ChartAxis(w, &plot.transform(), chart);
  ChartDays(w, &plot.transform(), chart);
  chart.Figures = &w.Label("Figures", page, "", 28, W::kInk, TextAnchor::UpperLeft);
  // Stretched along the page's bottom edge with 32 free on either side, from 16 up to 176.
  auto& fr = *chart.Figures->gameObject().GetComponent<engine::ui::RectTransform>();
  fr.anchorMin = {0, 0};
  fr.anchorMax = {1, 0};
  fr.pivot = {0.5f, 0};
  fr.anchoredPosition = {0, 16};
  fr.sizeDelta = {-64, 160};
  W::Paragraph(*chart.Figures, 18);
  r.LedgerPage = p.tab;
  r.Chart = &chart;
}

// ---- The stock page -------------------------------------------------------------

struct StockColumn {
  const char* name;
  const char* title;
  // Fractions of the row's width. Each column starts where the one before ends, and the last stops
  // at 0.83 to leave room for the restock button.
  float from, to;
  TextAnchor align;
};
constexpr StockColumn kStockColumns[] = {{"Name", "商品", 0.00f, 0.20f, TextAnchor::MiddleLeft},
                                         {"Shelves", "货架上", 0.20f, 0.29f, TextAnchor::MiddleCenter},
                                         {"Boxes", "箱中", 0.29f, 0.38f, TextAnchor::MiddleCenter},
                                         {"Sold", "今日售出", 0.38f, 0.48f, TextAnchor::MiddleCenter},
                                         {"Prices", "售价", 0.48f, 0.64f, TextAnchor::MiddleCenter},
                                         {"Market", "市价", 0.64f, 0.74f, TextAnchor::MiddleCenter},
                                         {"Free", "空位", 0.74f, 0.83f, TextAnchor::MiddleCenter}};

// A cell per column; the header's show the columns' titles.
void StockCells(const W& w, Transform* row, bool header) {
  // Header and rows read the same table, so a column moved there moves in both. They line up only
  // while the header is as wide as the rows.
  for (const StockColumn& c : kStockColumns) {
    GameObject& cell = w.Node(c.name, row);
    Between(cell, c.from, c.to, header ? 44 : 60);
    Text& t = w.Label("Text", &cell.transform(), header ? c.title : "", header ? 24 : 28,
                      header ? W::kInkSoft : W::kInk, c.align);
    W::Fill(t.gameObject(), c.align == TextAnchor::MiddleLeft ? 20 : 0, 0, 0, 0);
    W::ShrinkToFit(t, 14);
  }
}

// Builds one blank row inside the list's content for the view to use as its pattern. It is
// switched off at the end so that the pattern itself does not show as an empty line.
GameObject& StockRowTemplate(const W& w, Transform* content) {
  Image& row = w.Picture("StockRow", content, HudSprites::kPanel, Color::white());
  W::Place(row.gameObject(), {0, 1}, {0, 1}, {}, {0, 68});
  StockCells(w, &row.transform(), false);
  Button& restock = w.PillButton("Restock", &row.transform(), "补货", Palette::SignGreen, {0, 52}, 26);
  Between(restock.gameObject(), 0.85f, 0.99f, 52);
  W::ShrinkToFit(*restock.gameObject().GetComponentInChildren<Text>(true), 16);
  row.gameObject().SetActive(false);
  return row.gameObject();
}

void BuildStock(const W& w, const ComputerScreenRefs& computer, BusinessHudRefs& r) {
  const ComputerPage p = ComputerScreen::AddPage(w, computer, 3, "PanelStock", "StockPage", "库存");
  Transform* page = &p.page->transform();
  auto& view = p.page->AddComponent<StockView>();
  view.FreeRows = &w.Label("FreeRows", page, "空货架行: 0", 28, W::kInk, TextAnchor::MiddleLeft);
  W::Place(view.FreeRows->gameObject(), {0, 1}, {0, 1}, {28, -12}, {360, 48});
  W::ShrinkToFit(*view.FreeRows, 16);
  Text& hint = w.Label("StockHint", page, "用完最快的排在最前 · 补货: 一整箱加入购物车", 24, W::kInkSoft,
                       TextAnchor::MiddleRight);
  // Stretches from 35% of the page to its right edge, then shifts 28 left. On a page 1200 wide it
  // covers 392 to 1172, just clear of the row count, which ends at 388.
  auto& hr = *hint.gameObject().GetComponent<engine::ui::RectTransform>();
  hr.anchorMin = {0.35f, 1};
  hr.anchorMax = {1, 1};
  hr.pivot = {1, 1};
  hr.anchoredPosition = {-28, -12};
  hr.sizeDelta = {0, 48};
  W::ShrinkToFit(hint, 14);

  // Over the list's rows: inset as they are (the list's margin, its padding, its scrollbar).
  GameObject& header = w.Node("StockHeader", page);
  auto& headRect = *header.GetComponent<engine::ui::RectTransform>();
  headRect.anchorMin = {0, 1};
  headRect.anchorMax = {1, 1};
  headRect.pivot = {0.5f, 1};
  // Insets of 24 left and 48 right: the width shrinks by their sum, 72, and the centre moves by
  // half their difference, -12. The 24 is the list's margin of 16 plus its padding of 8, so change
  // these numbers together.
  headRect.anchoredPosition = {(24.0f - 48.0f) * 0.5f, -68};
  headRect.sizeDelta = {-(24.0f + 48.0f), 48};
  StockCells(w, &header.transform(), true);

  const auto list = engine::ui::UiFactory::CreateScrollView(w.scene(), "StockList", page, {}, {});
  // The top inset of 120 clears the header, which ends at 68 + 48 = 116.
  W::Fill(list.scroll->gameObject(), 16, 16, 16, 120);
  list.scroll->gameObject().GetComponent<Image>()->color = Color(0, 0, 0, 0.04f);
  list.scroll->scrollSensitivity = 60;
  auto* stack = list.content->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
  stack->spacing = 6;
  stack->padding = {8, 8, 8, 8};
  view.RowTemplate = &StockRowTemplate(w, &list.content->transform());
  // Lies over the same area as the list, so the view holds its object as Nothing and can switch it
  // apart from the rows.
  Text& nothing = w.Label("StockEmpty", page, "店里还没有商品：去“订购商品”页下单，送到后摆上货架", 30, W::kInkSoft);
  W::Fill(nothing.gameObject(), 40, 40, 40, 120);
  W::Paragraph(nothing, 18);
  view.Nothing = &nothing.gameObject();
  r.StockPage = p.tab;
  r.Stock = &view;
}

}  // namespace

// The computer screen must already be built, as two builders add their pages to it. The views come
// back without data.
BusinessHudRefs BusinessPanels::Build(const W& w, Transform* playerLayer, Transform* root,
                                      const ComputerScreenRefs& computer) {
  BusinessHudRefs r;
  BuildClock(w, playerLayer, r);
  BuildSummary(w, root, r);
  BuildLedger(w, computer, r);
  BuildStock(w, computer, r);
  return r;
}

}  // namespace game
