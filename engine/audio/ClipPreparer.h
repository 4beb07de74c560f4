#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes the samples of deferred clips on a thread of its own, the shortest
// queued first, so that neither the game's start nor a frame waits for them. The
// thread starts at the first request and ends with the preparer, after the
// clip in hand; the clips still queued are dropped unmade.
class ClipPreparer {
 public:
  ClipPreparer() = default;
  ~ClipPreparer();
  ClipPreparer(const ClipPreparer&) = delete;
  ClipPreparer& operator=(const ClipPreparer&) = delete;

  // Queues the clip unless it is ready.
  void Request(std::shared_ptr<const AudioClip> clip);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<const AudioClip>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
