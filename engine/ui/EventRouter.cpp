/*
 * Keeps one state per pointer id and drives it through down, move and up. Each step raycasts the
 * layout with Hit(), climbs to a handling object with HandlerOf() and calls its handlers through
 * ExecuteOn(). A press fixes the press and drag targets, and later moves and the release go to
 * those, whatever lies under the pointer by then. ExecuteOn() raises the shared ran_ flag, which
 * Dispatch() and Scroll() clear first and return.
 */
#include "engine/ui/EventRouter.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

namespace {

// Components that are not Behaviours have no enabled state to check, so they count as live.
bool Live(const Component& c) {
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
  return true;
}

// tag is a null pointer used only for its type, which selects the interface I.
bool Handles(const GameObject& o, auto* tag) {
  using I = std::remove_pointer_t<decltype(tag)>;
  if (o.isDestroyed() || !o.activeInHierarchy()) return false;
  for (const auto& c : o.components())
    if (dynamic_cast<I*>(c.get()) && Live(*c)) return true;
  return false;
}

// The nearest object from o upwards with an enabled handler of I.
template <class I>
GameObject* HandlerOf(GameObject* o) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (Handles(*o, static_cast<I*>(nullptr))) return o;
  return nullptr;
}

}  // namespace

// Sends an event to every enabled handler of I on one object.
template <class I, class F>
static bool ExecuteOn(GameObject* o, Log& log, bool& ran, F&& fn) {
  if (!o || o->isDestroyed()) return false;
  // Targets are collected before any handler runs, so a handler that adds components does not
  // disturb the loop over components().
  std::vector<I*> targets;
  for (const auto& c : o->components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && Live(*c)) targets.push_back(h);
  for (I* h : targets) {
    ran = true;
    RunGuarded(log, "UI event", [&] { fn(*h); });
  }
  return !targets.empty();
}

GameObject* EventRouter::Hit(Vector2 p, float* canvasScale) const {
  const UiNode* n = layout_.Raycast(p);
  if (canvasScale) *canvasScale = n && n->canvas ? n->canvas->scaleFactor() : 1.0f;
  return n ? n->object : nullptr;
}

void EventRouter::UpdateEnter(PointerState& st, GameObject* hit) {
  GameObject* old = st.enter.get();
  if (old == hit) return;
  auto chain = [](GameObject* o) {
    std::vector<GameObject*> out;
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) out.push_back(o);
    return out;
  };
  // Only the difference between the two parent chains gets events. Moving from one child of a
  // panel to its sibling exits the first and enters the second, while the panel hears nothing.
  // Exits run from child to parent, enters from parent to child.
  const auto oldChain = chain(old), newChain = chain(hit);
  for (GameObject* o : oldChain)
    if (std::find(newChain.begin(), newChain.end(), o) == newChain.end())
      ExecuteOn<IPointerExitHandler>(o, log_, ran_, [&](IPointerExitHandler& h) { h.OnPointerExit(st.data); });
  st.enter = hit;
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
    if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
      ExecuteOn<IPointerEnterHandler>(*it, log_, ran_, [&](IPointerEnterHandler& h) { h.OnPointerEnter(st.data); });
}

void EventRouter::SetSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Stored before the handlers run, so they already see the new selection, and selecting the same
  // object again from one returns early.
  selected_ = object;
  if (old) ExecuteOn<IDeselectHandler>(old, log_, ran_, [](IDeselectHandler& h) { h.OnDeselect(); });
  // An OnDeselect handler may have selected something else; then this object must not be told that
  // it is selected.
  if (object && selected_.get() == object)
    ExecuteOn<ISelectHandler>(object, log_, ran_, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventRouter::Move(PointerState& st, Vector2 position) {
  PointerEventData& d = st.data;
  d.delta = position - d.position;
  d.position = position;
  float scale = 1;
  GameObject* hit = Hit(position, &scale);
  d.pointerCurrentRaycast = hit;
  UpdateEnter(st, hit);
  GameObject* drag = st.drag.get();
  if (!st.down || !drag) return;
  if (!d.dragging) {
    const bool far = (position - d.pressPosition).magnitude() >= dragThreshold;
    // With the threshold at 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
    // starts the drag; (105, 108) is about 9.4 away and does not. The move that starts a drag also
    // sends OnDrag below.
    if (d.useDragThreshold && !far) return;
    d.dragging = true;
    ExecuteOn<IBeginDragHandler>(drag, log_, ran_, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // Dragging something else than what was pressed cancels the press: a
    // button inside a scroll list does not click when the list is dragged.
    if (GameObject* press = st.press.get(); press && press != drag) {
      ExecuteOn<IPointerUpHandler>(press, log_, ran_, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      st.press = nullptr;
      d.pointerPress = nullptr;
    }
  }
  ExecuteOn<IDragHandler>(drag, log_, ran_, [&](IDragHandler& h) { h.OnDrag(d); });
}

bool EventRouter::Dispatch(const PointerEvent& e) {
  ran_ = false;
  // Creates the state on a pointer's first event. A std::map keeps this reference valid while
  // other pointers are added.
  PointerState& st = pointers_[e.pointerId];
  PointerEventData& d = st.data;
  d.pointerId = e.pointerId;
  switch (e.type) {
    case PointerEvent::Type::Move:
      Move(st, e.position);
      break;
    case PointerEvent::Type::Down: {
      if (st.down) break;  // a second down without an up: keep the first press
      d.delta = e.position - d.position;
      d.position = e.position;
      d.pressPosition = e.position;
      d.dragging = false;
      // Set before OnInitializePotentialDrag is sent, so a handler can clear it there to start
      // dragging on the first move.
      d.useDragThreshold = true;
      d.eligibleForClick = true;
      GameObject* hit = Hit(e.position, &d.canvasScale);
      d.pointerCurrentRaycast = hit;
      UpdateEnter(st, hit);
      // Pressing outside the selected object, or on nothing, clears the selection. This comes
      // before the down handlers, so one of them can select the pressed object.
      if (HandlerOf<ISelectHandler>(hit) != selected_.get()) SetSelected(nullptr);
      GameObject* press = HandlerOf<IPointerDownHandler>(hit);
      // The nearest down handler takes the press. Without one, the nearest click handler does, so
      // an object that handles only clicks can still be clicked.
      if (press)
        ExecuteOn<IPointerDownHandler>(press, log_, ran_, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
      else
        press = HandlerOf<IPointerClickHandler>(hit);
      st.press = press;
      d.pointerPress = press;
      GameObject* drag = HandlerOf<IDragHandler>(hit);
      st.drag = drag;
      d.pointerDrag = drag;
      if (drag)
        ExecuteOn<IInitializePotentialDragHandler>(
            drag, log_, ran_, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
      st.down = true;
      // Any raycast hit counts as UI, even if no object there handles the press.
      st.pressedUi = hit != nullptr;
      break;
    }
    case PointerEvent::Type::Up: {
      if (!st.down) break;
      // A release at a new position is first played as a move. A down at (0, 0) and an up at (50,
      // 0) with nothing between thus still begin a drag, which can cancel the click.
      if (e.position != d.position) Move(st, e.position);
      d.delta = Vector2::zero();
      GameObject* hit = Hit(e.position, nullptr);
      GameObject* press = st.press.get();
      if (press) ExecuteOn<IPointerUpHandler>(press, log_, ran_, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      // The handler is looked up again from the release point, so pressing one child of a button
      // and releasing over another still clicks. If a child without a click handler took the
      // press, its parent gets no click.
      if (press && d.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == press)
        ExecuteOn<IPointerClickHandler>(press, log_, ran_, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
      if (GameObject* drag = st.drag.get(); drag && d.dragging)
        ExecuteOn<IEndDragHandler>(drag, log_, ran_, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
      // Cleared after the up, click and end-drag handlers, which can still read the targets and
      // the dragging flag from the event data.
      st.down = false;
      st.press = nullptr;
      st.drag = nullptr;
      d.pointerPress = d.pointerDrag = nullptr;
      d.dragging = false;
      d.eligibleForClick = false;
      // A finger that lifts is gone; the mouse stays where it is.
      if (e.pointerId != 0) UpdateEnter(st, nullptr);
      break;
    }
  }
  return ran_;
}

bool EventRouter::Scroll(Vector2 position, float delta) {
  ran_ = false;
  PointerState& st = pointers_[0];
  GameObject* target = HandlerOf<IScrollHandler>(Hit(position, nullptr));
  if (!target) return false;
  st.data.scrollDelta = Vector2(0, delta);
  ExecuteOn<IScrollHandler>(target, log_, ran_, [&](IScrollHandler& h) { h.OnScroll(st.data); });
  // The data outlives this call, so the wheel step is zeroed to keep it out of pointer 0's later
  // events.
  st.data.scrollDelta = Vector2::zero();
  return ran_;
}

void EventRouter::UpdateSelected(const Input& input) {
  GameObject* s = selected_.get();
  if (!s) return;
  // An object hidden since it was selected loses the selection here and gets no keyboard update.
  if (!s->activeInHierarchy()) {
    SetSelected(nullptr);
    return;
  }
  BaseEventData d;
  d.input = &input;
  ExecuteOn<IUpdateSelectedHandler>(s, log_, ran_, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(d); });
}

bool EventRouter::IsPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  const GameObject* enter = it->second.enter.get();
  // The second test keeps a press that began on the UI counted as over it after the pointer has
  // left, as when a drag runs off a list.
  return (enter && enter->activeInHierarchy()) || IsPointerDownOnUI(pointerId);
}

bool EventRouter::IsPointerDownOnUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // pressedUi keeps its value after the release, so down has to be checked first.
  if (it == pointers_.end() || !it->second.down) return false;
  return it->second.pressedUi;
}

bool EventRouter::IsAnyPointerOverUI() const {
  for (const auto& [id, st] : pointers_)
    if (IsPointerOverUI(id)) return true;
  return false;
}

void EventRouter::Reset() {
  // Forgets hover, press and selection without sending exit, up or deselect events.
  pointers_.clear();
  selected_ = nullptr;
}

}  // namespace engine::ui
