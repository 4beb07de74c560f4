#pragma once

namespace engine {
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class DaySummary;
class LedgerChart;
class StockView;

namespace game {

class HudWidgets;
struct ComputerScreenRefs;

// The business day's part of the HUD: the clock and the store's state under
// the store's info, the day's summary dialog, and the computer's ledger and
// stock pages with their tabs. The views (DaySummary, LedgerChart,
// StockView) sit on their panels with their parts filled in; the caller
// gives them the day book and the computer.
struct BusinessHudRefs {
  engine::ui::Text* DayClock = nullptr;
  engine::ui::Text* StoreState = nullptr;
  DaySummary* Summary = nullptr;             // on "PanelDaySummary", hidden
  engine::ui::Button* LedgerPage = nullptr;  // tab "账本"
  engine::ui::Button* StockPage = nullptr;   // tab "库存"
  LedgerChart* Chart = nullptr;              // on "PanelLedger", hidden
  StockView* Stock = nullptr;                // on "PanelStock", hidden
};

class BusinessPanels {
 public:
  BusinessPanels() = delete;

  // playerLayer holds the clock; root the summary dialog; the pages join the computer screen.
  static BusinessHudRefs Build(const HudWidgets& w, engine::Transform* playerLayer, engine::Transform* root,
                               const ComputerScreenRefs& computer);
};

}  // namespace game
