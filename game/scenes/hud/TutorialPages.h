#pragma once

#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace game {

// The tutorial's words, as data. Page 0 is a short welcome naming the store;
// page 1 holds the controls of the device in use and the first steps; page 2
// the details of stocking, prices and the checkout.
struct TutorialPages {
  static constexpr const char* kWelcomeTitle = "欢迎光临";
  static constexpr const char* kHowTitle = "怎么玩";
  static constexpr const char* kFirstStepsHeading = "第一步";
  static constexpr const char* kFirstSteps =
      "1. 走到电脑前，按「使用电脑」\n"
      "2. 订购一个货架和几箱商品\n"
      "3. 拆开大箱子，把货架放好\n"
      "4. 拿起货箱，对准货架层按「上架」\n"
      "5. 为这一层商品定价\n"
      "6. 打开挂着营业牌的门：开店！\n"
      "7. 顾客排队时走进收银台，扫描商品并收款";
  static constexpr const char* kDetailsTitle = "进货、定价与收银";
  static constexpr const char* kDetails =
      "• 电脑上一次最多订购 5 种商品，每种最多 12 件，货款立刻从现金里扣除。\n"
      "• 小货箱送到仓库，大箱子（货架、冰柜）送到店里；不要的箱子扔进后院的垃圾箱。\n"
      "• 售价不能高于参考价格的 1.7 倍；定得太高，顾客会嫌贵离开。\n"
      "• 收银时看向台面上的每件商品逐一扫描，顾客拿出银行卡或现金后，打开收款机输入总价。\n"
      "• 商店级别越高，能订购的商品越多。";

  // "欢迎来到「name」！"
  static std::string Welcome(std::string_view storeName);
  static std::string_view ControlsHeading(engine::InputDevice device);
  static std::string_view Controls(engine::InputDevice device);
};

}  // namespace game
