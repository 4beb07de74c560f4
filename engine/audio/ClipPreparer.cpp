#include "engine/audio/ClipPreparer.h"

#include <algorithm>

namespace engine {

ClipPreparer::~ClipPreparer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ClipPreparer::Request(std::shared_ptr<const AudioClip> clip) {
  if (!clip || clip->ready()) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(clip));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void ClipPreparer::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    // The shortest first: the effects are ready in milliseconds, the music after them.
    const auto shortest = std::min_element(queue_.begin(), queue_.end(),
                                           [](const auto& a, const auto& b) { return a->samples() < b->samples(); });
    std::shared_ptr<const AudioClip> clip = std::move(*shortest);
    queue_.erase(shortest);
    lock.unlock();
    try {
      clip->data();
    } catch (...) {
      // A render that fails is tried again by whoever reads the clip next.
    }
    clip.reset();
    lock.lock();
  }
}

}  // namespace engine
