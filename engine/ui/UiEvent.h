#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine::ui {

using ListenerId = std::uint64_t;

// A widget event with two handler lists: the scene-bound list, which the
// scene builder fills and which survives Instantiate, and the code-added list,
// which game code adds to and clears at run time. RemoveAllListeners clears only
// the code-added list, so scene wiring stays in place.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  UiEvent() = default;
  // A copy keeps the scene-bound handlers only: code-added handlers belong to
  // the object they were added to, not to its copies.
  UiEvent(const UiEvent& o) : persistent_(o.persistent_), nextId_(o.nextId_) {}
  UiEvent& operator=(const UiEvent& o) {
    persistent_ = o.persistent_;
    runtime_.clear();
    nextId_ = o.nextId_;
    return *this;
  }

  // Code-added handlers.
  ListenerId AddListener(Handler h) {
    return Push(runtime_, nullptr, [h = std::move(h)](Component*, Args... a) { h(a...); });
  }
  void RemoveListener(ListenerId id) { Erase(runtime_, id); }
  void RemoveAllListeners() { runtime_.clear(); }
  int listenerCount() const { return static_cast<int>(runtime_.size()); }

  // Scene-bound handlers. The member-function form names its target, so a copy
  // made by Instantiate calls the copied target.
  ListenerId AddPersistentListener(Handler h) {
    return Push(persistent_, nullptr, [h = std::move(h)](Component*, Args... a) { h(a...); });
  }
  template <class T>
  ListenerId AddPersistentListener(T* target, void (T::*method)(Args...)) {
    return Push(persistent_, target, [method](Component* c, Args... a) {
      if (auto* t = dynamic_cast<T*>(c)) (t->*method)(a...);
    });
  }
  void RemovePersistentListener(ListenerId id) { Erase(persistent_, id); }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }

  // Calls the scene-bound handlers, then the code-added ones. Each handler runs
  // guarded: an exception ends that handler only and is logged. Handlers may
  // change the lists while the event runs; the call set is fixed at the start.
  void Invoke(Log& log, Args... args) const {
    std::vector<Entry> calls = persistent_;
    calls.insert(calls.end(), runtime_.begin(), runtime_.end());
    for (const Entry& e : calls) {
      if (e.target && e.target->isDestroyed()) continue;
      RunGuarded(log, "UI event handler", [&] { (*e.fn)(e.target, args...); });
    }
  }

  // Declares the scene-bound targets so that Instantiate remaps them.
  void Fields(FieldVisitor& v) {
    v.BeginList("persistent", persistent_.size());
    for (std::size_t i = 0; i < persistent_.size(); ++i) {
      const std::string item = "[" + std::to_string(i) + "]";
      v.ComponentRef(item.c_str(), persistent_[i].target);
    }
    v.EndList();
    int runtime = listenerCount();
    v.Value("codeAdded", runtime);
  }

 private:
  struct Entry {
    ListenerId id;
    Component* target;
    std::shared_ptr<std::function<void(Component*, Args...)>> fn;
  };
  ListenerId Push(std::vector<Entry>& list, Component* target, std::function<void(Component*, Args...)> fn) {
    const ListenerId id = nextId_++;
    list.push_back({id, target, std::make_shared<std::function<void(Component*, Args...)>>(std::move(fn))});
    return id;
  }
  static void Erase(std::vector<Entry>& list, ListenerId id) {
    std::erase_if(list, [id](const Entry& e) { return e.id == id; });
  }

  std::vector<Entry> persistent_;
  std::vector<Entry> runtime_;
  ListenerId nextId_ = 1;
};

}  // namespace engine::ui
