#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ImageProbe.h"
#include "tests/support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// At the computer: a shelf unit from the furniture tab and a bottle of water
// from the drinks, ordered and paid; the deliveries come.
constexpr const char* kOrderAShelfAndWater =
    "stand-at InteractComputer\n"
    "frames 3\n"
    "press BtnInteract\n"
    "wait 0.5\n"
    "press Category5\n"
    "frames 2\n"
    "press AddToBasket\n"
    "press Category0\n"
    "frames 2\n"
    "press AddToBasket\n"
    "press BasketToggle\n"
    "frames 2\n"
    "press OrderBtn\n"
    "frames 2\n"
    "press TurnOff\n"
    "wait 3\n";

// The unit unpacked where its box stands, facing the player; the water
// from the back room onto its second row, priced 1.5.
constexpr const char* kShelveTheWater =
    "stand-at BigBox\n"
    "frames 3\n"
    "press UnpackItem\n"
    "frames 2\n"
    "look-at BigBox\n"
    "frames 3\n"
    "press PlaceBtn\n"
    "wait 1\n"
    "stand-at SmallBoxPoint2\n"
    "stand-at Interactive Box\n"
    "frames 3\n"
    "press PickUp\n"
    "wait 1\n"
    "stand-at InteractComputer\n"
    "stand-at shelf_unit/Row1\n"
    "frames 3\n"
    "press FillShelfBtn\n"
    "wait 2\n"
    "focus PriceField\n"
    "type 1.5\n"
    "frames 2\n"
    "press PriceConfirm\n"
    "wait 1\n";

// The real game in a window on a private display, driven by a script, the
// way a player would: from the entrance to the ordering computer.
class StoreWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("VM_BINARY_DIR");
    ASSERT_NE(bin, nullptr) << "VM_BINARY_DIR is not set";
    game_ = fs::path(bin) / "vornmart";
    root_ = fs::temp_directory_path() / ("vornmart-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    std::string error;
    if (!xvfb_.Start(&error)) GTEST_SKIP() << "no virtual display: " << error;
  }
  void TearDown() override { fs::remove_all(root_); }

  // extra: more options, the first scene among them.
  int Run(const std::string& script, const std::string& extra) {
    const fs::path file = root_ / "walk.txt";
    std::ofstream(file) << script;
    const std::string cmd = game_.string() + " --data-dir " + (root_ / "data").string() + " --script " + file.string() +
                            " " + extra + " > " + (root_ / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The saved world records, as the save inspector prints them.
  std::string SavedRecords() {
    const fs::path out = root_ / "records.txt";
    const std::string cmd = game_.string() + " --data-dir " + (root_ / "data").string() +
                            " prefs get GamePlayContainers > " + out.string() + " 2>&1";
    return std::system(cmd.c_str()) == 0 ? ReadFile(out) : std::string();
  }

  // Everything saved, one "key TAB kind TAB value" line each.
  std::string Dump() {
    const fs::path out = root_ / "dump.txt";
    const std::string cmd =
        game_.string() + " --data-dir " + (root_ / "data").string() + " prefs dump > " + out.string() + " 2>&1";
    return std::system(cmd.c_str()) == 0 ? ReadFile(out) : std::string();
  }
  // The saved cash, from the dump.
  double Cash() {
    const std::string dump = Dump();
    const auto at = dump.find("CashValue\tfloat\t");
    return at == std::string::npos ? -1 : std::stod(dump.substr(at + 16));
  }
  bool Shot(const fs::path& png) {
    engine::Image image;
    return test_support::LoadShot(png.string(), image) && test_support::CountColours(image) > 50u;
  }

  XvfbServer xvfb_;
  fs::path game_, root_;
};

TEST_F(StoreWalk, FromTheEntranceToTheComputer) {
  const fs::path shot = root_ / "computer.png";
  const fs::path dump = root_ / "scene.json";
  // One command a line, as in a script file.
  // clang-format off
  const std::string script =
      // First launch: the tutorial's second page comes up after 2 s.
      "wait 2.5\n"
      "press Tutorial1Next\n"
      "press Tutorial2Close\n"
      "look-at InteractComputer\n"
      "axis Vertical 1\n"
      "wait 2\n"
      "axis Vertical 0\n"
      "look-at InteractComputer\n"
      "frames 3\n"
      "press BtnInteract\n"
      "wait 0.5\n"
      "screenshot " + shot.string() + "\n"
      "expect-pref VornLauncher done\n"
      "quit\n";
  // clang-format on
  const int code = Run(script, "--scene Game --dump-scene " + dump.string());
  ASSERT_EQ(code, 0) << ReadFile(root_ / "log.txt");
  EXPECT_NE(ReadFile(root_ / "log.txt").find("打开电脑"), std::string::npos);

  // The computer screen is open.
  const std::string json = ReadFile(dump);
  const auto panel = json.find("\"name\":\"PanelComputer\"");
  ASSERT_NE(panel, std::string::npos);
  EXPECT_EQ(json.compare(json.find("\"active\":", panel), 14, "\"active\":true,"), 0);

  // The picture is a real frame, not a blank one.
  engine::Image image;
  ASSERT_TRUE(test_support::LoadShot(shot.string(), image));
  EXPECT_GT(test_support::CountColours(image), 50u);  // a blank or cleared frame has a handful
}

// What `make run` shows a new player: the loading screen, the menu, then the
// store, whose first launch writes its defaults.
TEST_F(StoreWalk, LoadingThenMenuThenTheStore) {
  const std::string script =
      "wait 3.5\n"
      "press StartButton\n"
      "wait 0.5\n"
      "expect-pref VornLauncher done\n"
      "expect-pref CashValue 700\n"
      "quit\n";
  const int code = Run(script, "--scene 0");
  EXPECT_EQ(code, 0) << ReadFile(root_ / "log.txt");
}

// A new player reads the controls, pauses, looks at the quit question, goes
// back and renames the store with an emoji; each screen is a real frame.
TEST_F(StoreWalk, PauseMenuAndRenamingWithAnEmoji) {
  const fs::path pause = root_ / "pause.png", naming = root_ / "naming.png", renamed = root_ / "renamed.png";
  // clang-format off
  const std::string script =
      "wait 2.5\n"
      "press Tutorial1Close\n"
      "key Escape tap\n"
      "frames 2\n"
      "screenshot " + pause.string() + "\n"
      "press PauseResume\n"
      "press NameStoreBtn\n"
      "frames 2\n"
      "type 🍎老街小店\n"
      "frames 2\n"
      "screenshot " + naming.string() + "\n"
      "press LoginConfirm\n"
      "frames 2\n"
      "screenshot " + renamed.string() + "\n"
      "expect-pref storeName 🍎老街小店\n"
      "quit\n";
  // clang-format on
  ASSERT_EQ(Run(script, "--scene Game"), 0) << ReadFile(root_ / "log.txt");
  std::vector<engine::Image> images;
  for (const fs::path& shot : {pause, naming, renamed}) {
    engine::Image image;
    ASSERT_TRUE(test_support::LoadShot(shot.string(), image)) << shot;
    EXPECT_GT(test_support::CountColours(image), 50u) << shot;
    images.push_back(std::move(image));
  }
  // Each shows its own screen: the frame before it was drawn, not an older one.
  EXPECT_NE(images[0].bytes, images[1].bytes);
  EXPECT_NE(images[1].bytes, images[2].bytes);
}

// A new player orders a box of water at the computer, opens the back room,
// picks the box up where it was delivered and puts it down elsewhere; the save
// follows the box.
TEST_F(StoreWalk, OrderCarryAndPutDownABox) {
  const fs::path shot = root_ / "box.png";
  // clang-format off
  const std::string script =
      "wait 2.5\n"
      "press Tutorial1Close\n"
      // To the computer: order one bottle of water.
      "look-at InteractComputer\n"
      "axis Vertical 1\n"
      "wait 2\n"
      "axis Vertical 0\n"
      "look-at InteractComputer\n"
      "frames 3\n"
      "press BtnInteract\n"
      "wait 0.5\n"
      "press AddToBasket\n"
      "press BasketToggle\n"
      "frames 2\n"
      "press OrderBtn\n"
      "frames 2\n"
      "press TurnOff\n"
      "wait 0.5\n"
      // Both leaves of the back-room door.
      "look-at DoorBackRoom\n"
      "axis Vertical 1\n"
      "wait 3\n"
      "axis Vertical 0\n"
      "look-at DoorBackRoom\n"
      "axis RotationY 1\n"
      "frames 4\n"
      "axis RotationY 0\n"
      "frames 3\n"
      "press BtnInteract\n"
      "wait 1\n"
      "look-at DoorBackRoom+\n"
      "axis RotationY 1\n"
      "frames 4\n"
      "axis RotationY 0\n"
      "frames 3\n"
      "press BtnInteract\n"
      "wait 1\n"
      // Through the door, to the box at the first small-box drop point.
      "axis Vertical 1\n"
      "axis Horizontal -0.47\n"
      "wait 1.2\n"
      "axis Vertical 0\n"
      "axis Horizontal 0\n"
      "look-at SmallBoxPoint0\n"
      "frames 3\n"
      "press PickUp\n"
      "wait 1\n"
      // Down on the floor towards the yard door.
      "look-at DoorYard\n"
      "axis RotationY -1\n"
      "frames 4\n"
      "axis RotationY 0\n"
      "frames 10\n"
      "press DropBtn\n"
      "wait 2\n"
      "screenshot " + shot.string() + "\n"
      "quit\n";
  // clang-format on
  ASSERT_EQ(Run(script, "--scene Game"), 0) << ReadFile(root_ / "log.txt");
  const std::string records = SavedRecords();
  EXPECT_EQ(records.rfind("Interactive Box/矿泉水/drink_water/0/1/", 0), 0u) << records;
  EXPECT_EQ(records.find("(-3.00, 0.17, 20.60)"), std::string::npos) << "the box did not move: " << records;
  EXPECT_NE(records.find("/#1"), std::string::npos) << records;
  engine::Image image;
  ASSERT_TRUE(test_support::LoadShot(shot.string(), image));
  EXPECT_GT(test_support::CountColours(image), 50u);
}

// A new player orders a shelf unit and a box of water, unpacks the unit
// where its box stood, fills a row from the box and prices it; the save holds
// the row and the picture shows the stocked shelf.
TEST_F(StoreWalk, OrderPlaceFillAndPriceAShelf) {
  const fs::path shot = root_ / "shelf.png";
  // clang-format off
  const std::string script =
      "wait 2.5\n"
      "press Tutorial1Close\n"
      + std::string(kOrderAShelfAndWater) + kShelveTheWater +
      "screenshot " + shot.string() + "\n"
      "quit\n";
  // clang-format on
  ASSERT_EQ(Run(script, "--scene Game"), 0) << ReadFile(root_ / "log.txt");
  const std::string save = Dump();
  // The unit's record, and the slot the good went to under its prefix.
  EXPECT_NE(save.find("shelf_unit/货架/shelf_unit/1/0/("), std::string::npos) << save;
  EXPECT_NE(save.find("/drink_water/矿泉水/active/1.5"), std::string::npos) << save;
  EXPECT_EQ(SavedRecords().find("Interactive Box/矿泉水/drink_water/0/0/"), 0u);
  engine::Image image;
  ASSERT_TRUE(test_support::LoadShot(shot.string(), image));
  EXPECT_GT(test_support::CountColours(image), 50u);
}

// A first game from the menu, in three sittings on one save, the save
// checked after each: order a shelf unit and one bottle of water; set the
// unit up, shelve the water and price it; open the store, serve the first
// customer at the counter and take the payment at the terminal.
TEST_F(StoreWalk, AFirstGameFromTheMenuToTheFirstSale) {
  const fs::path ordered = root_ / "1-ordered.png", stocked = root_ / "2-stocked.png",
                 receipt = root_ / "3-receipt.png", terminal = root_ / "4-terminal.png", paid = root_ / "5-paid.png";
  // clang-format off
  const std::string order =
      "wait 3.5\n"
      "press StartButton\n"
      "wait 3\n"
      "press Tutorial1Close\n"
      + std::string(kOrderAShelfAndWater) +
      "screenshot " + ordered.string() + "\n"
      "quit\n";
  const std::string stock =
      "wait 1\n" + std::string(kShelveTheWater) +
      "screenshot " + stocked.string() + "\n"
      "quit\n";
  // The one good on the shelf is what the first customer buys.
  const std::string serve =
      "wait 1\n"
      "look-at DoorEntrance\n"
      "frames 2\n"
      "press BtnInteract\n"
      "wait 1\n"
      // Two steps up to the counter, into the cashier's place.
      "stand-at CashierTrigger\n"
      "axis Vertical 1\n"
      "wait 0.4\n"
      "axis Vertical 0\n"
      "wait 90\n"
      "look-at Store/Checkout/CashRegister/CounterSlots/Slot0/drink_water\n"
      "frames 2\n"
      "press BtnInteract\n"
      "wait 3\n"
      "screenshot " + receipt.string() + "\n"
      "look-at Bankcard|CashHandy\n"
      "frames 2\n"
      "press BtnInteract\n"
      "wait 2.5\n"
      "screenshot " + terminal.string() + "\n"
      "press Key1\n"
      "press KeyPoint\n"
      "press Key5\n"
      "frames 2\n"
      "press CheckValue\n"
      "wait 3\n"
      "screenshot " + paid.string() + "\n"
      "quit\n";
  // clang-format on
  // The water comes in a box of one: the stage checks below know its count.
  ASSERT_EQ(Run(order, "--scene 0"), 0) << ReadFile(root_ / "log.txt");
  EXPECT_NEAR(Cash(), 700 - 120 - 1, 1e-3);
  const std::string boxes = SavedRecords();
  EXPECT_NE(boxes.find("BigBox/货架/"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("Interactive Box/矿泉水/drink_water/0/1/"), std::string::npos) << boxes;

  ASSERT_EQ(Run(stock, "--scene Game"), 0) << ReadFile(root_ / "log.txt");
  const std::string shelved = Dump();
  EXPECT_NE(shelved.find("/drink_water/矿泉水/active/1.5"), std::string::npos) << shelved;
  EXPECT_EQ(SavedRecords().find("BigBox"), std::string::npos);

  const double before = Cash();
  ASSERT_EQ(Run(serve, "--scene Game"), 0) << ReadFile(root_ / "log.txt");
  // Paid exactly the shelf's price for the one good.
  EXPECT_NEAR(Cash() - before, 1.5, 1e-3);
  EXPECT_EQ(Dump().find("/active/1.5"), std::string::npos) << "the good is still on the shelf";
  for (const fs::path& png : {ordered, stocked, receipt, terminal, paid}) EXPECT_TRUE(Shot(png)) << png;
}

// Pixels of the picture within a few steps of a colour.
std::size_t PixelsNear(const engine::Image& img, test_support::Rgb c) {
  std::size_t n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const test_support::Rgb p = test_support::PixelAt(img, x, y);
      n += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 24;
    }
  return n;
}

// A store three days old at the last second of its fourth day, at both window
// sizes: the clock, the day's summary at 20:00, then the computer's ledger
// (the three days' bars) and its stock page.
TEST_F(StoreWalk, TheBusinessDayClockSummaryLedgerAndStockAtBothSizes) {
  std::string days;
  for (int day = 1; day <= 3; ++day)
    days += "day=" + std::to_string(day) + " clock=720.00 ended=1 counter=" + std::to_string(200 * day) +
            ".00 goods=" + std::to_string(150 * day) + ".00 served=" + std::to_string(10 * day) + " sold=可乐:9\n";
  days += "day=4 clock=719.50 ended=0 counter=80.00 goods=20.00 served=3";
  const std::string prefs = game_.string() + " --data-dir " + (root_ / "data").string() + " prefs set ";
  ASSERT_EQ(std::system((prefs + "VornLauncher text done > /dev/null").c_str()), 0);
  for (const char* size : {"1280x720", "800x1280"}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(std::system((prefs + "DayLedger text \"" + days + "\" > /dev/null").c_str()), 0);
    const std::string at = (root_ / size).string();
    // clang-format off
    const std::string script =
        "frames 5\n"
        "screenshot " + at + "-clock.png\n"
        "frames 60\n"
        "screenshot " + at + "-summary.png\n"
        "press DaySummaryContinue\n"
        "frames 2\n"
        "press Shop\n"
        "frames 2\n"
        "press LedgerPage\n"
        "frames 3\n"
        "screenshot " + at + "-ledger.png\n"
        "press StockPage\n"
        "frames 3\n"
        "screenshot " + at + "-stock.png\n"
        "quit\n";
    // clang-format on
    ASSERT_EQ(Run(script, std::string("--scene Game --size ") + size), 0) << ReadFile(root_ / "log.txt");
    engine::Image clock, summary, ledger;
    ASSERT_TRUE(test_support::LoadShot(at + "-clock.png", clock));
    ASSERT_TRUE(test_support::LoadShot(at + "-summary.png", summary));
    ASSERT_TRUE(test_support::LoadShot(at + "-ledger.png", ledger));
    EXPECT_TRUE(Shot(at + "-stock.png"));
    // The summary's light card covers the middle of the window, which the clock's frame shows the store in.
    const engine::Vector2 middle{static_cast<float>(summary.width) / 2, static_cast<float>(summary.height) / 2 + 40};
    const test_support::Rgb card = test_support::PixelAtWindowPoint(summary, middle);
    EXPECT_GT(card.r + card.g + card.b, 3 * 235) << test_support::ToString(card);
    EXPECT_GT(test_support::CountColours(clock), 50u);
    // Three days of orange cost bars, many times the legend's swatch.
    EXPECT_GT(PixelsNear(ledger, {0xE0, 0x82, 0x3A}), 20 * PixelsNear(clock, {0xE0, 0x82, 0x3A}) + 2000);
    EXPECT_NE(Dump().find("day=5 "), std::string::npos);
  }
}

}  // namespace
