#include "vornkit/Scrolling.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Vornkit::Enum::TypeScroll;

namespace {

// Scale units per second an item grows or shrinks by.
constexpr float kScaleSpeed = 2;
// How fast an item closes on its place: the share of the way covered per second.
constexpr float kGlide = 10;

}  // namespace

// Both hooks start the routine, as the first enable and the start each do;
// removing the code-added handlers first keeps the second run harmless.
void Scrolling::OnEnable() { StartCoroutine(Initialise()); }

void Scrolling::Start() { StartCoroutine(Initialise()); }

engine::Coroutine Scrolling::Initialise() {
  co_await engine::EndOfFrame();
  WireArrows();
  ContentContainer = &transform();
  if (Mode == TypeScroll::gesture) {
    // An invisible surface under the items, so that a swipe between them still lands here.
    auto* surface = gameObject().GetComponent<engine::ui::Image>();
    if (!surface) surface = &gameObject().AddComponent<engine::ui::Image>();
    surface->color = engine::Color(1, 1, 1, 0);
  }
}

void Scrolling::WireArrows() {
  for (const auto& arrow : {Left, Right}) {
    Show(arrow, true);
    if (arrow) arrow->onClick.RemoveAllListeners();
  }
  const int count = ItemCount();
  if (count == 1) Show(Right, false);
  if (count == 1 || count == 2) Show(Left, false);
  if (Mode != TypeScroll::buttons) return;
  // The arrows may outlive the carousel: their handlers hold it weakly.
  engine::Ref<Scrolling> self(this);
  if (Left)
    Left->onClick.AddListener([self] {
      if (self) self->ClickLeft();
    });
  if (Right)
    Right->onClick.AddListener([self] {
      if (self) self->ClickRight();
    });
}

void Scrolling::ClickLeft() {
  if (CenterChild >= 1) {
    Show(Right, true);
    --CenterChild;
    if (CenterChild != 0) return;
  }
  Show(Left, false);
}

void Scrolling::ClickRight() {
  const int count = ItemCount();
  if (CenterChild < count - 1) {
    Show(Left, true);
    ++CenterChild;
  }
  if (CenterChild > count - 2) Show(Right, false);
}

void Scrolling::OnPointerDown(engine::ui::PointerEventData& e) {
  if (Mode != TypeScroll::gesture) return;
  PointerDown = true;
  StartMove = e.position;
}

void Scrolling::OnPointerUp(engine::ui::PointerEventData& e) {
  if (Mode != TypeScroll::gesture) return;
  PointerDown = false;
  const Vector2 release = e.position;
  if (release == StartMove) return;
  // Any horizontal movement is a swipe: leftwards brings the next item.
  if (StartMove.x > release.x) ClickRight();
  if (StartMove.x < release.x) ClickLeft();
}

void Scrolling::Update() {
  Transform* container = ContentContainer.get();
  if (container && container->childCount() >= 1 && !StartChecking) {
    CenterChild = 0;
    StartChecking = true;
  }
  // Nothing moves while a finger is down on the carousel.
  if (!StartChecking || !container || PointerDown) return;
  const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  LayOut(rect ? rect->rect().width : 0, engine().time().deltaTime);
}

void Scrolling::LayOut(float width, float dt) {
  const std::vector<Transform*> items = ContentContainer->children();
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i)
    if (i < CenterChild - 1 || i > CenterChild + 1) items[i]->SetLocalScale(Vector3::zero());

  // A side item that was hidden enters from just outside its edge.
  auto side = [&](int index, float enterX, float x) {
    if (index < 0 || index >= count) return;
    Transform& item = *items[index];
    if (item.localScale().x < MineScale.x) {
      item.SetLocalScale(MineScale);
      if (auto* r = item.gameObject().GetComponent<engine::ui::RectTransform>()) r->anchoredPosition.x = enterX;
    }
    Ease(item, MineScale, x, dt);
  };
  side(CenterChild - 1, -Offset, Offset);
  side(CenterChild + 1, width + 6 * Offset, width + Offset);
  if (CenterChild >= 0 && CenterChild < count) Ease(*items[CenterChild], NormalScale, Offset + width / 2, dt);
}

void Scrolling::Ease(Transform& item, Vector3 scale, float x, float dt) {
  item.SetLocalScale(Vector3::MoveTowards(item.localScale(), scale, kScaleSpeed * dt));
  auto* r = item.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!r) return;
  const Vector2 current = r->anchoredPosition;
  r->anchoredPosition = Vector2::Lerp(current, Vector2(x, current.y), engine::Mathf::Clamp01(dt * kGlide));
}

void Scrolling::Show(const engine::Ref<engine::ui::Button>& arrow, bool shown) {
  if (arrow) arrow->gameObject().SetActive(shown);
}

int Scrolling::ItemCount() const { return transform().childCount(); }

void Scrolling::Fields(engine::FieldVisitor& f) {
  f.Field("Left", Left);
  f.Field("Right", Right);
  f.Field("ContentContainer", ContentContainer);
  f.Field("Mode", Mode);
  f.Field("PointerDown", PointerDown);
  f.Field("StartChecking", StartChecking);
  f.Field("NormalScale", NormalScale);
  f.Field("MineScale", MineScale);
  f.Field("StartMove", StartMove);
  f.Field("CenterChild", CenterChild);
  f.Field("Offset", Offset);
}
