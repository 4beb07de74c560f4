/*
 * Supplies the tutorial's Chinese texts, with the welcome built around the store's name and the
 * controls chosen by input device; TutorialText copies them into the UI.
 */
#include "game/scenes/hud/TutorialPages.h"

namespace game {

std::string TutorialPages::Welcome(std::string_view storeName) {
  // The view is copied into a std::string because a literal and a string_view have no operator+;
  // an empty name leaves nothing between the brackets.
  return "欢迎来到「" + std::string(storeName) + "」！\n今天也要好好经营哦。";
}

std::string_view TutorialPages::ControlsHeading(engine::InputDevice device) {
  switch (device) {
    case engine::InputDevice::Touch:
      return "操作（触屏）";
    case engine::InputDevice::Gamepad:
      return "操作（手柄）";
    default:
      return "操作（键盘和鼠标）";
  }
}

std::string_view TutorialPages::Controls(engine::InputDevice device) {
  switch (device) {
    case engine::InputDevice::Touch:
      return "• 左下角的摇杆：行走\n"
             "• 在屏幕右半边拖动：转动视角\n"
             "• 看向门、电脑或货箱时，右下角会出现操作按钮\n"
             "• 右上角：商店、装饰、设置和教程\n"
             "• 点左上角的店名可以改名";
    case engine::InputDevice::Gamepad:
      return "• 左摇杆：行走\n"
             "• A 互动 · X 拿起 · B 放下 · Y 上架\n"
             "• LB / RB：旋转\n"
             "• Back：关闭窗口\n"
             "• Start：暂停";
    // Any device other than touch and gamepad gets these lines, as in ControlsHeading, so heading
    // and body agree.
    default:
      return "• W A S D：行走\n"
             "• 点击画面锁定鼠标，移动鼠标转动视角 · Esc 释放鼠标\n"
             "• E 互动 · Q 拿起 · G 放下\n"
             "• F 上架 · P 改价 · M 移动\n"
             "• R / T 旋转 · 空格 放置\n"
             "• Enter 确认 · Esc 关闭或暂停";
  }
}

}  // namespace game
