#include "engine/core/TypeIndex.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Creation order: the objects' order, then the order of the components on one object.
bool Before(const Component* a, const Component* b) {
  const std::uint64_t oa = a->gameObject().instanceId(), ob = b->gameObject().instanceId();
  return oa != ob ? oa < ob : a->attachOrder() < b->attachOrder();
}

// A list may still hold c from before it left (marked, not yet swept): it is
// not listed twice.
void Insert(std::vector<Component*>& v, Component* c) {
  if (v.empty() || Before(v.back(), c)) {
    v.push_back(c);
    return;
  }
  auto it = std::lower_bound(v.begin(), v.end(), c, Before);
  if (it == v.end() || *it != c) v.insert(it, c);
}

}  // namespace

bool TypeIndex::IsEnabled(const Component* c) {
  return c->isBehaviour() && static_cast<const Behaviour*>(c)->enableSent_;
}

const std::vector<std::size_t>& TypeIndex::ListsOf(Component& c) {
  const TypeId own = c.typeId();
  if (own >= kinds_.size()) kinds_.resize(own + 1);
  Kind& k = kinds_[own];
  if (own == 0) k = {};  // a component of no known type is checked on its own
  for (; k.checked < lists_.size(); ++k.checked)
    if (casts_.Is(asked_[k.checked].type, c, asked_[k.checked].probe)) k.lists.push_back(k.checked);
  return k.lists;
}

TypeIndex::List& TypeIndex::Make(TypeId type, ComponentCasts::Prober probe, const std::vector<GameObject*>& objects) {
  if (type >= listOfType_.size()) listOfType_.resize(type + 1, 0);
  lists_.push_back(std::make_unique<List>());
  asked_.push_back({type, probe});
  listOfType_[type] = lists_.size();
  List& list = *lists_.back();
  // Objects come in creation order and their components in the order added.
  for (GameObject* o : objects)
    for (const auto& c : o->components()) {
      if (!c->indexed_) continue;
      const std::vector<std::size_t>& of = ListsOf(*c);
      if (of.empty() || of.back() != lists_.size() - 1) continue;
      list.all.push_back(c.get());
      if (IsEnabled(c.get())) list.enabled.push_back(c.get());
    }
  return list;
}

void TypeIndex::Add(Component& c) {
  if (c.indexed_) return;
  c.indexed_ = true;
  for (std::size_t i : ListsOf(c)) {
    Insert(lists_[i]->all, &c);
    ++lists_[i]->changes;
  }
}

void TypeIndex::Remove(Component& c) {
  if (!c.indexed_) return;
  c.indexed_ = false;
  for (std::size_t i : ListsOf(c)) {
    List& list = *lists_[i];
    ++list.changes;
    list.stale = true;
  }
}

// The scene sends OnEnable with the behaviour already marked enabled, and
// OnDisable with it marked disabled: the mark decides, the lists follow.
void TypeIndex::Enable(Component& c) {
  if (!c.indexed_) return;
  for (std::size_t i : ListsOf(c)) Insert(lists_[i]->enabled, &c);
}

void TypeIndex::Disable(Component& c) {
  if (!c.indexed_) return;
  for (std::size_t i : ListsOf(c)) lists_[i]->stale = true;
}

void TypeIndex::Sweep(List& list) {
  list.stale = false;
  std::erase_if(list.all, [](const Component* c) { return !c->indexed_; });
  std::erase_if(list.enabled, [](const Component* c) { return !c->indexed_ || !IsEnabled(c); });
}

void TypeIndex::Sweep() {
  for (auto& list : lists_)
    if (list->stale) Sweep(*list);
}

void TypeIndex::Clear() {
  for (auto& list : lists_) {
    list->all.clear();
    list->enabled.clear();
    list->stale = false;
    ++list->changes;
  }
}

}  // namespace engine
