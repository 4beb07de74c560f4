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

void Insert(std::vector<Component*>& v, Component* c) {
  if (v.empty() || Before(v.back(), c))
    v.push_back(c);
  else
    v.insert(std::upper_bound(v.begin(), v.end(), c, Before), c);
}

bool Erase(std::vector<Component*>& v, Component* c) {
  auto it = std::lower_bound(v.begin(), v.end(), c, Before);
  if (it == v.end() || *it != c) return false;
  v.erase(it);
  return true;
}

}  // namespace

const std::vector<std::size_t>& TypeIndex::ListsOf(Component& c) {
  const TypeId own = c.typeId();
  if (own >= kinds_.size()) kinds_.resize(own + 1);
  Kind& k = kinds_[own];
  if (own == 0) k = {};  // a component of no known type is checked on its own
  for (; k.checked < lists_.size(); ++k.checked)
    if (casts_.Is(asked_[k.checked].type, c, asked_[k.checked].probe)) k.lists.push_back(k.checked);
  return k.lists;
}

const TypeIndex::List& TypeIndex::Make(TypeId type, ComponentCasts::Prober probe,
                                       const std::vector<GameObject*>& objects) {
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
      if (c->isBehaviour() && static_cast<Behaviour&>(*c).enableSent_) list.enabled.push_back(c.get());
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
    if (Erase(list.all, &c)) ++list.changes;
    Erase(list.enabled, &c);
  }
}

void TypeIndex::Enable(Component& c) {
  if (!c.indexed_) return;
  for (std::size_t i : ListsOf(c)) Insert(lists_[i]->enabled, &c);
}

void TypeIndex::Disable(Component& c) {
  if (!c.indexed_) return;
  for (std::size_t i : ListsOf(c)) Erase(lists_[i]->enabled, &c);
}

void TypeIndex::Clear() {
  for (auto& list : lists_) {
    list->all.clear();
    list->enabled.clear();
    ++list->changes;
  }
}

}  // namespace engine
