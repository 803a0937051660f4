#include "engine/draw/decode_worker.h"

#include <SDL_thread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/scene/frame.h"

namespace Engine {
namespace {

// Each holds a file's bytes and then its pixels, up to 64 MiB.
constexpr size_t kMostQueued = 4;

class Worker {
 public:
  ~Worker() {
    {
      const std::scoped_lock lock(_mutex);
      _queue.clear();
      _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
  }

  std::shared_ptr<PendingBitmap> Add(std::string bytes) {
    const std::scoped_lock lock(_mutex);
    if (_queue.size() >= kMostQueued) return nullptr;
    if (!_thread.joinable()) {
      _thread = std::thread([this] {
        Run();
        // The decoder's error messages are kept for each thread, and only its own threads let go of them by themselves.
        SDL_TLSCleanup();
      });
    }
    auto pending = std::make_shared<PendingBitmap>(std::move(bytes));
    _queue.push_back(pending);
    ++_outstanding;
    _wake.notify_one();
    return pending;
  }

  uint64_t Begun() const { return _begun.load(std::memory_order_acquire); }
  uint64_t Ended() const { return _ended.load(std::memory_order_acquire); }
  bool IsBusy() const { return _outstanding.load(std::memory_order_acquire) > 0; }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<PendingBitmap> pending;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_stopping) return;
        pending = std::move(_queue.front());
        _queue.pop_front();
      }
      // Only the queue held it: whoever asked is gone.
      if (pending.use_count() > 1) {
        _begun.fetch_add(1, std::memory_order_release);
        pending->Decode();
      }
      // A skipped one has made room in the queue, which a picture waiting for it may now take.
      _ended.fetch_add(1, std::memory_order_release);
      pending.reset();
      _outstanding.fetch_sub(1, std::memory_order_release);
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::shared_ptr<PendingBitmap>> _queue;
  bool _stopping = false;
  std::atomic<uint64_t> _begun = 0;
  std::atomic<uint64_t> _ended = 0;
  std::atomic<size_t> _outstanding = 0;
  std::thread _thread;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

// The loop rests while nothing changes: it must come round to find out when a picture has arrived, and to draw it.
void FollowDecodes() {
  static uint64_t seen = 0;
  const uint64_t ended = TheWorker().Ended();
  if (std::exchange(seen, ended) != ended) RequestRedraw();
  if (TheWorker().IsBusy()) RequestFrameBy(Clock::Now() + Clock::kFixedStep);
}

const FrameStep kFollowDecodes(FramePhase::Services, FollowDecodes);

}  // namespace

void PendingBitmap::Decode() {
  try {
    _pixels = Bitmap::Decode(_bytes);
    _opaque = _pixels.IsOpaque();
  } catch (const std::exception& error) {
    _failure = error.what();
  }
  _bytes = {};
  _ready.store(true, std::memory_order_release);
}

std::shared_ptr<PendingBitmap> DecodeLater(std::string bytes) { return TheWorker().Add(std::move(bytes)); }

uint64_t DecodesBegun() { return TheWorker().Begun(); }

uint64_t DecodesEnded() { return TheWorker().Ended(); }

}  // namespace Engine
