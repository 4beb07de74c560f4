#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The physics world's entries in id order, for the walks of every step: a
// list rather than a map's nodes. An entry that leaves leaves a hole, closed
// by the next Tidy, so that removing many costs one pass. Entry has an `id`
// and an `orderAt`, its place here.
template <class Entry>
class IdOrder {
 public:
  void Add(Entry& e) {
    if (!entries_.empty() && entries_.back() && entries_.back()->id > e.id) unsorted_ = true;
    e.orderAt = entries_.size();
    entries_.push_back(&e);
  }
  void Drop(const Entry& e) {
    entries_[e.orderAt] = nullptr;
    holes_ = true;
  }
  // Before a walk: no holes, in id order.
  const std::vector<Entry*>& Tidy() {
    if (!holes_ && !unsorted_) return entries_;
    std::erase(entries_, nullptr);
    if (unsorted_) std::sort(entries_.begin(), entries_.end(), [](auto* x, auto* y) { return x->id < y->id; });
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->orderAt = i;
    holes_ = unsorted_ = false;
    return entries_;
  }

 private:
  std::vector<Entry*> entries_;
  bool holes_ = false, unsorted_ = false;
};

}  // namespace engine
