/*
 * Polls the save's write status after each frame's updates and turns a run of failures into one
 * log entry and one notice. told_ is the latch: the first failing frame sets it and a status that
 * is not failing clears it, so a dismissed notice stays away while the same run goes on.
 */
#include "game/core/SaveProblemNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"

namespace {

const char* ReasonFor(engine::PrefWriteFailure failure) {
  switch (failure) {
    case engine::PrefWriteFailure::ReadOnly:
      return "存档文件是只读的";
    case engine::PrefWriteFailure::DiskFull:
      return "磁盘空间不足";
    case engine::PrefWriteFailure::Locked:
      return "存档正被其他程序占用";
    default:
      return "写入存档失败";
  }
}

}  // namespace

std::string SaveProblemNotice::TextFor(const engine::PrefWriteStatus& status) {
  return std::string("无法保存进度：") + ReasonFor(status.failure) + "。\n游戏会继续尝试保存，请勿关闭游戏。";
}

void SaveProblemNotice::LateUpdate() {
  const auto* prefs = engine().services().Find<engine::Preferences>();
  if (!prefs) return;
  const engine::PrefWriteStatus status = prefs->WriteStatus();
  if (!status.failing()) {
    told_ = false;
    return;
  }
  if (told_) return;
  // Set before the null checks below, so a scene without Panel or Message still logs once per run
  // instead of every frame.
  told_ = true;
  engine().log().Error("Progress cannot be saved: " + status.reason);
  if (Message) Message->text = TextFor(status);
  if (Panel) Panel->SetActive(true);
}

void SaveProblemNotice::Dismiss() {
  if (Panel) Panel->SetActive(false);
}

void SaveProblemNotice::Fields(engine::FieldVisitor& f) {
  f.Field("Panel", Panel);
  f.Field("Message", Message);
}
