// Decodes large pictures on a thread of their own, so that no frame waits on one.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/draw/bitmap.h"

namespace Engine {

// A picture on its way. The worker fills it in and lets go of it without ever seeing the scene, so whoever asked for
// it may be gone by then; one that nobody holds any longer by the time its turn comes is not decoded at all.
class PendingBitmap {
 public:
  explicit PendingBitmap(std::string bytes) : _bytes(std::move(bytes)) {}

  bool IsReady() const { return _ready.load(std::memory_order_acquire); }
  // Once ready: the pixels, empty when they could not be decoded, and then why.
  Bitmap& Pixels() { return _pixels; }
  const std::string& Failure() const { return _failure; }
  // Whether no pixel lets anything behind show through.
  bool IsOpaque() const { return _opaque; }

  // On the worker.
  void Decode();

 private:
  std::string _bytes;
  Bitmap _pixels;
  std::string _failure;
  bool _opaque = false;
  std::atomic<bool> _ready = false;
};

// Queues the bytes of a picture for the worker. Nothing when the queue is full: ask again later.
std::shared_ptr<PendingBitmap> DecodeLater(std::string bytes);
// How many decodes have begun, and how many have ended or been skipped, since the start, so that a picture can tell
// whether any has come since the last one.
uint64_t DecodesBegun();
uint64_t DecodesEnded();

}  // namespace Engine
