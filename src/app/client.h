// The client from its start to its end. The windowed program, the pilot and the journey tests all start it here.
#pragma once

#include "app/options.h"

// One to a process. Its owner runs the frames.
class Client {
 public:
  // Throws, with a line that tells the player what is missing.
  explicit Client(const Options& options);
  Client(const Client&) = delete;
  ~Client();
};
