#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/BotPlayer.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "game/business/Restocker.h"
#include "game/business/Staff.h"
#include "game/core/ItemInfo.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/customers/NPC.h"
#include "game/customers/VornNPC.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/FurnitureRestorer.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornShelf.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a save holds that a restart must give back: every world record's
// key (its place may change as a box settles), every shelf slot (with the
// goods customers carried unpaid back in theirs), the cash and the
// expansions, from `vornmart prefs dump` (key TAB kind TAB value).
struct SavedWorld {
  std::multiset<std::string> records;
  std::map<std::string, std::string> keys;

  static SavedWorld Of(const std::string& dump) {
    SavedWorld w;
    std::string held;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
      const auto tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
      if (tab == std::string::npos || tab2 == std::string::npos) continue;
      const std::string key = line.substr(0, tab), value = line.substr(tab2 + 1);
      if (key == "GamePlayContainers") {
        // Escaped newlines separate the records.
        for (std::size_t start = 0; start < value.size();) {
          std::size_t end = value.find("\\n", start);
          if (end == std::string::npos) end = value.size();
          w.records.insert(Key(value.substr(start, end - start)));
          start = end + 2;
        }
      } else if (key == "GoodsInBaskets") {
        held = value;
      } else if (key == "CashValue" || key.rfind("_Box", 0) == 0 || value.find("/active/") != std::string::npos ||
                 value.find("/null/") != std::string::npos) {
        w.keys[key] = value;
      }
    }
    w.PutBackHeldGoods(held);
    return w;
  }
  // Goods customers carried unpaid when the game was killed go back into
  // their slots at the restart, unless those hold goods again: a key line
  // and a value line each (escaped newlines in the dump).
  void PutBackHeldGoods(const std::string& held) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < held.size();) {
      std::size_t end = held.find("\\n", start);
      if (end == std::string::npos) end = held.size();
      lines.push_back(held.substr(start, end - start));
      start = end + 2;
    }
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
      if (keys[lines[i]].find("/active/") == std::string::npos) keys[lines[i]] = lines[i + 1];
  }
  // name/title/icon/in-use/count and the instance: all but place and turn.
  static std::string Key(const std::string& record) {
    std::vector<std::string> f;
    std::stringstream in(record);
    for (std::string part; std::getline(in, part, '/');) f.push_back(part);
    std::string key;
    for (std::size_t i = 0; i < f.size(); ++i)
      if (i != 5 && i != 6) key += f[i] + "/";
    return key;
  }
};

// The bot plays on one save and is killed at a random moment, again and
// again; after each kill the save is whole, still where it was, and a
// restart gives back exactly the world it holds (the bot's own checks).
class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("VM_BINARY_DIR");
    ASSERT_NE(bin, nullptr) << "VM_BINARY_DIR is not set";
    game_ = fs::path(bin) / "vornmart";
    root_ = fs::temp_directory_path() / ("vornmart-crash-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    data_ = root_ / "data";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the game with these arguments, its output into log; the exit code.
  int Run(const std::string& args, const fs::path& log) const {
    const std::string cmd =
        game_.string() + " --data-dir " + data_.string() + " " + args + " > " + log.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Dump() const {
    const fs::path out = root_ / "dump.txt";
    return Run("prefs dump", out) == 0 ? ReadFile(out) : std::string();
  }
  // The bot, played as `vornmart --bot --headless` plays it, in a child that
  // reports every frame it has committed to the save; killed once it has
  // committed frames of them, whatever the machine's speed.
  void PlayAndKill(int trial, int frames) const {
    KillAfter(
        frames, [&](int report) { return PlayReporting(1000 + static_cast<unsigned>(trial), report); },
        "the bot ended before it was killed");
  }
  // Runs child in a process of its own, given the writing end of a pipe on
  // which it reports counts of frames; killed once it has reported frames.
  static void KillAfter(int frames, const std::function<int(int)>& child, const std::string& ended) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(report[0]);
      ::_exit(child(report[1]));
    }
    ::close(report[1]);
    int committed = 0, got = 0;
    while (committed < frames && ::read(report[0], &got, sizeof got) == sizeof got) committed = got;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(report[0]);
    ASSERT_EQ(committed, frames) << ended << ", status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  }
  int PlayReporting(unsigned seed, int report) const {
    engine::Engine engine(engine::EngineConfig{seed, true});
    engine.log().SetEcho(false);
    RegisterScenes(engine.scenes());
    std::string error;
    if (!InstallServices(engine, data_, true, error)) return 3;
    engine.scenes().LoadNow(engine, engine.scenes().IndexOf("Game"));
    const auto& bot = engine.scene().Create("Bot").AddComponent<BotPlayer>();
    // Each frame commits its writes at its end: before a frame, the one before is in the file.
    int frame = 0;
    RunHeadless(engine, {std::nullopt, 3600.0, [&](engine::Engine&) {
                           if (frame > 0 && ::write(report, &frame, sizeof frame) != sizeof frame) return false;
                           ++frame;
                           return bot.broken.empty();
                         }});
    return 4;
  }

  // The restocker at work, in a child that reports every frame it has
  // committed while the restocker carries a box; killed after frames of them.
  void CarryAndKill(int frames) const {
    KillAfter(
        frames, [&](int report) { return CarryReporting(report); },
        "the restocker stopped carrying before it was killed");
  }
  // A store at the restocker's level with no customers: a unit whose first
  // row holds one priced good, a box of three more delivered, then the hire.
  int CarryReporting(int report) const {
    engine::Engine engine(engine::EngineConfig{7, true});
    engine.log().SetEcho(false);
    RegisterScenes(engine.scenes());
    std::string error;
    if (!InstallServices(engine, data_, true, error)) return 3;
    auto& prefs = engine.services().Get<engine::Preferences>();
    prefs.SetString(VornBackend::ModeGameLauncher, "done");
    prefs.SetFloat(VornRef::CashValue, 700);
    prefs.SetFloat(VornRef::StoreLevel, Staff::kLevel);
    engine.scenes().LoadNow(engine, engine.scenes().IndexOf("Game"));
    int frame = 0, carrying = 0;
    RunHeadless(engine, {std::nullopt, 600.0, [&](engine::Engine& e) {
                           engine::Scene& scene = e.scene();
                           NoCustomers(scene);
                           if (++frame == 3) StockedUnit(scene);
                           if (frame == 40) OrderGoods(scene, 3);
                           if (frame == 240) scene.FindObjectOfType<Staff>()->Hire();
                           const Staff* staff = scene.FindObjectOfType<Staff>();
                           if (!staff || !staff->Worker() || !staff->Worker()->Carried()) return carrying == 0;
                           // The frame before this one is in the file.
                           return ++carrying == 1 || ::write(report, &carrying, sizeof carrying) == sizeof carrying;
                         }});
    return 4;
  }
  // What a restart gives back, seen in its first frames.
  struct Restored {
    int boxes = 0, inBoxes = 0, onRows = 0, held = 0;
    float lowest = 1e9f;  // the lowest box's height
  };
  Restored Restart() const {
    int report[2];
    Restored seen;
    if (::pipe(report) != 0) return seen;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(report[0]);
      ::_exit(RestartReporting(report[1]));
    }
    ::close(report[1]);
    if (::read(report[0], &seen, sizeof seen) != sizeof seen) seen.boxes = -1;
    ::close(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return seen;
  }
  int RestartReporting(int report) const {
    engine::Engine engine(engine::EngineConfig{7, true});
    engine.log().SetEcho(false);
    RegisterScenes(engine.scenes());
    std::string error;
    if (!InstallServices(engine, data_, true, error)) return 3;
    engine.scenes().LoadNow(engine, engine.scenes().IndexOf("Game"));
    RunHeadless(engine, {30, std::nullopt, [](engine::Engine& e) { return NoCustomers(e.scene()), true; }});
    Restored seen;
    for (const VornBox* box : engine.scene().FindObjectsOfType<VornBox>()) {
      ++seen.boxes;
      seen.held += box->BoxInUse;
      seen.lowest = std::min(seen.lowest, box->transform().position().y);
      for (const engine::Transform* slot : box->Slots) seen.inBoxes += slot && slot->childCount() > 0;
    }
    for (const VornShelf* unit : engine.scene().FindObjectsOfType<VornShelf>())
      for (const engine::Ref<TriggerShelf>& row : unit->Shelfs)
        for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu) seen.onRows += slot->childCount();
    return ::write(report, &seen, sizeof seen) == sizeof seen ? 0 : 5;
  }
  static void NoCustomers(engine::Scene& scene) {
    if (auto* spawner = scene.FindObjectOfType<VornNPC>()) spawner->SetEnabled(false);
    for (NPC* customer : scene.FindObjectsOfType<NPC>()) scene.Destroy(customer->gameObject());
  }
  // The first good of the catalogue that comes in a small box.
  static const ShopItem& FirstGood(engine::Scene& scene) {
    for (const auto& category : scene.FindObjectOfType<ComputerController>(true)->COMP)
      for (const ShopItem& item : category->Items)
        if (!item.IsBigBox && !item.ShouldPlaceInside) return item;
    std::abort();
  }
  static void OrderGoods(engine::Scene& scene, int count) {
    const std::vector<ManagerSpawning> lines{FirstGood(scene).LineOf(count)};
    scene.FindObjectOfType<VornController>(true)->SpawnNotification({lines[0].NameItem}, &lines);
  }
  // A shelf unit on the shop floor, one good of the first kind on its first row at 1.5.
  static void StockedUnit(engine::Scene& scene) {
    const ShopItem* entry = scene.FindObjectOfType<ComputerController>(true)->ItemByIcon("shelf_unit");
    const engine::Vector3 spot{-4.0f, 0, 11.0f};
    const std::string line =
        WorldRecord::Compose(entry->OBJ->name, entry->NameItem, entry->ImageIcon.name, 1, 0,
                             VornBackend::Vector3ToString(spot), VornBackend::Vector3ToString({0, 0, 0}));
    scene.FindObjectOfType<FurnitureRestorer>(true)->Restore(*WorldRecord::Split(line), spot, {0, 0, 0});
    TriggerShelf& row = *scene.FindObjectOfType<VornShelf>()->Shelfs[0];
    const ShopItem& good = FirstGood(scene);
    row.TypeShelf = good.NameItem;
    row.IconNameItem = good.ImageIcon.name;
    row.SetPrices(NumberText::FormatGeneral(1.5f));
    engine::GameObject& item = scene.Instantiate(*good.OBJ, row.SlotsMenu[0].get());
    item.transform().SetLocalPosition(engine::Vector3::zero());
    auto& info = item.AddComponent<ItemInfo>();
    info.Priceitem = 1.5f;
    info.ItemName = good.NameItem;
    row.UpdateShelfData();
  }

  fs::path game_, root_, data_;
};

int Trials() {
  const char* n = std::getenv("VM_CRASH_TRIALS");
  return n ? std::max(1, std::atoi(n)) : 20;
}

TEST_F(CrashTest, KilledAtRandomMomentsTheSaveIsWholeAndARestartGivesItBack) {
  std::mt19937 random(20261224);
  // From the first frames, the first launch's, to a store in full play.
  std::uniform_int_distribution<int> moment(2, 4000);
  for (int trial = 0; trial < Trials(); ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    PlayAndKill(trial, moment(random));
    // Nothing is moved aside: the folder holds the save, its journal and lock.
    for (const fs::directory_entry& e : fs::directory_iterator(data_)) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.rfind("prefs.", 0), 0u) << "unexpected file " << name;
      EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
    const SavedWorld before = SavedWorld::Of(Dump());
    ASSERT_FALSE(before.keys.empty()) << "a committed frame left nothing in the save";
    // The bot checks the restored world against the save before it acts.
    const fs::path log = root_ / "restart.txt";
    ASSERT_EQ(Run("--bot --headless --frames 150", log), 0) << ReadFile(log);
    const SavedWorld after = SavedWorld::Of(Dump());
    EXPECT_EQ(after.records, before.records);
    EXPECT_EQ(after.keys, before.keys);
  }
}

// The value of key in a `prefs dump`, "" when it is not there.
std::string DumpedValue(const std::string& dump, const std::string& key) {
  const std::string head = "\n" + key + "\t";
  const std::size_t at = ("\n" + dump).find(head);
  if (at == std::string::npos) return "";
  // KEY TAB kind TAB value
  const std::size_t value = dump.find('\t', at + key.size() + 1) + 1;
  return dump.substr(value, dump.find('\n', value) - value);
}

// A number field "name=value" of a ledger line; -1 when it has none.
double LedgerField(const std::string& line, const std::string& name) {
  const std::size_t at = (" " + line).find(" " + name + "=");
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 1);
}

double Revenue(const std::string& day) { return LedgerField(day, "counter") + LedgerField(day, "employee"); }
double Costs(const std::string& day) {
  return LedgerField(day, "goods") + LedgerField(day, "furniture") + LedgerField(day, "expansions");
}

// Killed in the middle of the first day, the save holds the day as it was in
// the last frame: its ledger line and the cash agree to the cent, and a
// restart goes on with that day, its clock and its figures.
TEST_F(CrashTest, KilledInTheMiddleOfADayTheLedgerKeepsTheDayAndARestartGoesOnWithIt) {
  std::string day;
  std::string dump;
  // A slow machine may not have saved anything after the first wait.
  for (int wait = 2500; wait <= 10000 && day.empty(); wait *= 2) {
    PlayAndKill(0, wait);
    dump = Dump();
    day = DumpedValue(dump, "DayLedger");
  }
  ASSERT_FALSE(day.empty()) << dump;
  ASSERT_EQ(day.find("\\n"), std::string::npos) << "one day only: " << day;
  EXPECT_EQ(day.rfind("day=1 ", 0), 0u) << day;
  EXPECT_NE(day.find(" ended=0 "), std::string::npos) << day;
  const double cash = std::atof(DumpedValue(dump, "CashValue").c_str());
  EXPECT_NEAR(700 + Revenue(day) - Costs(day), cash, 0.05) << day;

  const fs::path log = root_ / "restart.txt";
  ASSERT_EQ(Run("--bot --headless --frames 150", log), 0) << ReadFile(log);
  const std::string after = DumpedValue(Dump(), "DayLedger");
  EXPECT_EQ(after.rfind("day=1 ", 0), 0u) << after;
  EXPECT_GE(LedgerField(after, "clock"), LedgerField(day, "clock"));
  EXPECT_GE(Revenue(after), Revenue(day));
  EXPECT_GE(Costs(after), Costs(day));
  EXPECT_GE(LedgerField(after, "served"), LedgerField(day, "served"));
}

// Killed while the restocker carries a box, the save holds every good once:
// in the box's record or on the rows; a restart puts the box on the floor
// with the goods it held.
TEST_F(CrashTest, KilledWhileTheRestockerCarriesABoxNoGoodIsLostOrDoubled) {
  // Frames into the carrying (game frames: the same on any machine): just
  // taken, on the way, at the row the frame before the fill, just after it,
  // on the way to the dumpster with the empty box.
  for (const int frames : {2, 120, 570, 573, 800}) {
    SCOPED_TRACE("killed " + std::to_string(frames) + " frames into the carrying");
    fs::remove_all(data_);
    CarryAndKill(frames);
    const std::string dump = Dump();
    int inBoxes = 0, boxes = 0, onRows = 0;
    std::string records = DumpedValue(dump, VornRef::ContainerGamePlay);  // escaped newlines between records
    for (std::size_t at; (at = records.find("\\n")) != std::string::npos;) records.replace(at, 2, "\n");
    for (const std::string_view line : WorldRecord::SplitLines(records))
      if (const auto record = WorldRecord::Split(line); record && record->name() == "Interactive Box") {
        ++boxes;
        inBoxes += record->count();
      }
    for (std::size_t at = dump.find("/active/"); at != std::string::npos; at = dump.find("/active/", at + 1)) ++onRows;
    EXPECT_EQ(boxes, 1) << dump;
    EXPECT_EQ(inBoxes + onRows, 4) << dump;

    const Restored seen = Restart();
    ASSERT_EQ(seen.boxes, 1);
    EXPECT_EQ(seen.held, 0);
    EXPECT_LT(seen.lowest, 1.0f) << "the box is not on the floor";
    EXPECT_EQ(seen.inBoxes, inBoxes);
    EXPECT_EQ(seen.onRows, onRows);
  }
}

}  // namespace
