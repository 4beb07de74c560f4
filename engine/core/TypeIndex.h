#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentCasts.h"
#include "engine/core/TypeId.h"

namespace engine {

class GameObject;

// The scene's components listed by type, in creation order (object by object,
// each object's components in the order they were added), so that "every T"
// costs the Ts rather than the scene. A list is made the first time its type
// is asked for and then kept up to date as components join and leave; a
// behaviour's type lists also keep it, from OnEnable to OnDisable, among the
// enabled. Base classes and interfaces have lists of their own.
//
// A component that leaves (or a behaviour that is disabled) is only marked:
// its lists are swept the next time they are asked for, or by Sweep before
// the scene frees it, so that destroying many costs one pass, not one each.
class TypeIndex {
 public:
  struct List {
    std::vector<Component*> all;      // attached to a live object, not yet removed
    std::vector<Component*> enabled;  // behaviours between OnEnable and OnDisable
    std::uint64_t changes = 0;        // grows whenever `all` changes
    bool stale = false;               // holds members that left (swept when asked for)
  };

  explicit TypeIndex(ComponentCasts& casts) : casts_(casts) {}
  TypeIndex(const TypeIndex&) = delete;

  // The list of T; the first call fills it from the objects given.
  template <class T>
  const List& Of(const std::vector<GameObject*>& objects) {
    return Fresh(Listed<T>(objects));
  }
  // How often the list of T has changed, without sweeping it.
  template <class T>
  std::uint64_t ChangesOf(const std::vector<GameObject*>& objects) {
    return Listed<T>(objects).changes;
  }

  void Add(Component& c);
  void Remove(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  // Sweeps every list that holds members that left: the scene calls it
  // before it frees what it destroyed.
  void Sweep();
  void Clear();

 private:
  // Which lists a component of one own type belongs to, worked out against the
  // lists that existed when a component of that type was last added.
  struct Kind {
    std::vector<std::size_t> lists;
    std::size_t checked = 0;
  };
  struct Asked {
    TypeId type;
    ComponentCasts::Prober probe;
  };
  template <class T>
  List& Listed(const std::vector<GameObject*>& objects) {
    using U = std::remove_cv_t<T>;
    const TypeId type = TypeIdOf<U>();
    if (type < listOfType_.size() && listOfType_[type] != 0) return *lists_[listOfType_[type] - 1];
    return Make(type, &ComponentCasts::Probe<U>, objects);
  }
  List& Make(TypeId type, ComponentCasts::Prober probe, const std::vector<GameObject*>& objects);
  const std::vector<std::size_t>& ListsOf(Component& c);
  static List& Fresh(List& list) {
    if (list.stale) Sweep(list);
    return list;
  }
  static void Sweep(List& list);
  static bool IsEnabled(const Component* c);

  ComponentCasts& casts_;
  std::vector<std::unique_ptr<List>> lists_;
  std::vector<Asked> asked_;             // by list
  std::vector<std::size_t> listOfType_;  // asked type id -> list index + 1
  std::vector<Kind> kinds_;              // by a component's own type id
};

}  // namespace engine
