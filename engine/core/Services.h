#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The engine's platform services by interface type. Each interface has a real
// and a null backend; whoever builds the engine (the app or a test) decides.
class Services {
 public:
  template <class I>
  void Provide(std::shared_ptr<I> impl) {
    map_[std::type_index(typeid(I))] = std::static_pointer_cast<void>(std::move(impl));
  }
  template <class I>
  I* Find() const {
    auto it = map_.find(std::type_index(typeid(I)));
    return it == map_.end() ? nullptr : static_cast<I*>(it->second.get());
  }
  // The service, which must have been provided: a missing one is a set-up bug.
  template <class I>
  I& Get() const {
    if (I* i = Find<I>()) return *i;
    std::fprintf(stderr, "fatal: no platform service %s was provided\n", typeid(I).name());
    std::abort();
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> map_;
};

}  // namespace engine
