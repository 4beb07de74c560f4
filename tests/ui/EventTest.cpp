#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::test::UiTestScene;
using Type = PointerEvent::Type;

namespace {

// A plain behaviour that takes raw pointer down/up, like a swipe area.
class PointerProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::vector<std::string> seen;
  void OnPointerDown(PointerEventData& e) override { seen.push_back("down@" + std::to_string(int(e.position.x))); }
  void OnPointerUp(PointerEventData& e) override { seen.push_back("up@" + std::to_string(int(e.position.x))); }
};

// Counts the clicks of a button in a named journal.
struct ClickLog {
  std::vector<std::string> clicks;
  void Watch(Button& b, const std::string& name) {
    b.onClick.AddListener([this, name] { clicks.push_back(name); });
  }
};

class Counter : public Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

}  // namespace

TEST(UiEventTest, ClickOnOverlappedButtonsReachesTheTopOne) {
  UiTestScene t;
  ClickLog log;
  Button& under = UiFactory::CreateButton(t.scene(), "Under", t.root(), "A", {0, 0}, {300, 100});
  Button& over = UiFactory::CreateButton(t.scene(), "Over", t.root(), "B", {100, 0}, {300, 100});
  log.Watch(under, "under");
  log.Watch(over, "over");
  t.Step();
  t.Click({960, 540});  // both cover this point: the later sibling is on top
  t.Click({830, 540});  // only the lower one is here
  EXPECT_EQ(log.clicks, (std::vector<std::string>{"over", "under"}));
  // A later-created child of the lower button is still below the upper sibling.
  Text& label = *under.gameObject().GetComponentInChildren<Text>();
  label.raycastTarget = true;
  t.Click({960, 540});
  EXPECT_EQ(log.clicks.back(), "over");
}

TEST(UiEventTest, HiddenAndDisabledButtons) {
  UiTestScene t;
  ClickLog log;
  Button& under = UiFactory::CreateButton(t.scene(), "Under", t.root(), "A", {0, 0}, {300, 100});
  Button& over = UiFactory::CreateButton(t.scene(), "Over", t.root(), "B", {0, 0}, {300, 100});
  log.Watch(under, "under");
  log.Watch(over, "over");
  over.gameObject().SetActive(false);
  t.Step();
  t.Click({960, 540});
  EXPECT_EQ(log.clicks, (std::vector<std::string>{"under"}));  // a hidden button is not hit
  over.gameObject().SetActive(true);
  over.interactable = false;
  t.Click({960, 540});
  // A non-interactable button still covers the one below, and does not click.
  EXPECT_EQ(log.clicks, (std::vector<std::string>{"under"}));
  EXPECT_FALSE(over.Press());
  over.interactable = true;
  EXPECT_TRUE(over.Press());
  EXPECT_EQ(log.clicks.back(), "over");
}

TEST(UiEventTest, ClickNeedsDownAndUpOnTheSameButtonAndBubblesFromChildren) {
  UiTestScene t;
  ClickLog log;
  Button& a = UiFactory::CreateButton(t.scene(), "A", t.root(), "A", {-300, 0}, {200, 100});
  Button& b = UiFactory::CreateButton(t.scene(), "B", t.root(), "B", {300, 0}, {200, 100});
  log.Watch(a, "a");
  log.Watch(b, "b");
  t.Step();
  t.Pointer(Type::Down, {660, 540});
  t.Step();
  t.Pointer(Type::Move, {1260, 540});
  t.Pointer(Type::Up, {1260, 540});
  t.Step();
  EXPECT_TRUE(log.clicks.empty());
  // The label catches the hit; the click goes to its button.
  a.gameObject().GetComponentInChildren<Text>()->raycastTarget = true;
  t.Click({660, 540});
  EXPECT_EQ(log.clicks, (std::vector<std::string>{"a"}));
}

TEST(UiEventTest, PointerDownAndUpReachAPlainBehaviour) {
  UiTestScene t;
  ui::Image& area = UiFactory::CreateImage(t.scene(), "Area", t.root(), Color(1, 1, 1, 0), {}, {400, 200});
  auto& probe = area.gameObject().AddComponent<PointerProbe>();
  ui::Image& inner = UiFactory::CreateImage(t.scene(), "Inner", &area.transform(), Color::white(), {}, {50, 50});
  (void)inner;
  t.Step();
  t.Pointer(Type::Down, {960, 540}, 3);  // on the child: bubbles to the area
  t.Step();
  EXPECT_TRUE(t.ui->IsPointerOverUI(3));
  t.Pointer(Type::Move, {900, 540}, 3);
  t.Pointer(Type::Up, {900, 540}, 3);
  t.Step();
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"down@960", "up@900"}));
  EXPECT_FALSE(t.ui->IsPointerOverUI(3));  // a lifted finger is gone
  t.Pointer(Type::Move, {10, 10}, 0);
  t.Step();
  EXPECT_FALSE(t.ui->IsPointerOverUI());
  t.Pointer(Type::Move, {960, 540}, 0);
  t.Step();
  EXPECT_TRUE(t.ui->IsPointerOverUI(0));
}

TEST(UiEventTest, HandlerListsSceneBoundAndCodeAdded) {
  UiTestScene t;
  Button& b = UiFactory::CreateButton(t.scene(), "B", t.root(), "B", {}, {200, 100});
  auto& counter = b.gameObject().AddComponent<Counter>();
  std::vector<std::string> order;
  b.onClick.AddPersistentListener([&] { order.push_back("scene"); });
  b.onClick.AddPersistentListener(&counter, &Counter::Hit);
  b.onClick.AddListener([&] { order.push_back("code1"); });
  b.onClick.AddListener([&] { throw std::runtime_error("broken handler"); });
  const ListenerId third = b.onClick.AddListener([&] { order.push_back("code3"); });
  t.Step();
  t.Click(UiTestScene::Centre(b));
  // Scene-bound first; a throwing handler is logged and the others still run.
  EXPECT_EQ(order, (std::vector<std::string>{"scene", "code1", "code3"}));
  EXPECT_EQ(counter.hits, 1);
  EXPECT_TRUE(t.engine.log().Contains("broken handler"));
  b.onClick.RemoveListener(third);
  EXPECT_EQ(b.onClick.listenerCount(), 2);
  b.onClick.RemoveAllListeners();
  EXPECT_EQ(b.onClick.listenerCount(), 0);
  EXPECT_EQ(b.onClick.GetPersistentEventCount(), 2);
  order.clear();
  t.Click(UiTestScene::Centre(b));
  EXPECT_EQ(order, (std::vector<std::string>{"scene"}));
  EXPECT_EQ(counter.hits, 2);

  // A handler that clears and re-adds during the click (offering a button)
  // takes effect from the next click.
  int offered = 0;
  b.onClick.AddListener([&] {
    b.onClick.RemoveAllListeners();
    b.onClick.AddListener([&] { ++offered; });
  });
  t.Click(UiTestScene::Centre(b));
  EXPECT_EQ(offered, 0);
  t.Click(UiTestScene::Centre(b));
  EXPECT_EQ(offered, 1);
}

TEST(UiEventTest, InstantiateKeepsSceneBoundHandlersAimedAtTheCopy) {
  UiTestScene t;
  Button& b = UiFactory::CreateButton(t.scene(), "Template", t.root(), "B", {}, {200, 100});
  auto& counter = b.gameObject().AddComponent<Counter>();
  b.onClick.AddPersistentListener(&counter, &Counter::Hit);
  int codeAdded = 0;
  b.onClick.AddListener([&] { ++codeAdded; });
  GameObject& copy = t.scene().Instantiate(b.gameObject(), t.root());
  auto* copyButton = copy.GetComponent<Button>();
  ASSERT_NE(copyButton, nullptr);
  EXPECT_EQ(copyButton->onClick.listenerCount(), 0);
  EXPECT_TRUE(copyButton->Press());
  EXPECT_EQ(copy.GetComponent<Counter>()->hits, 1);
  EXPECT_EQ(counter.hits, 0);
  EXPECT_EQ(codeAdded, 0);
}
