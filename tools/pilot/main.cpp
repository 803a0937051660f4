#include <fmt/format.h>
#include <unistd.h>

#include <iostream>

#include "engine/scene/frame.h"
#include "pilot/pilot.h"
#include "pilot/requests.h"

namespace {

// Whatever else writes to standard output, a script for one, goes to the log from now on.
std::FILE* ClaimStandardOutput() {
  std::FILE* output = fdopen(dup(STDOUT_FILENO), "w");
  if (!output) throw std::runtime_error("there is no standard output to answer on");
  dup2(STDERR_FILENO, STDOUT_FILENO);
  return output;
}

void Serve(const Options& options) {
  std::FILE* answers = ClaimStandardOutput();
  Pilot pilot(options);
  for (std::string request; !Engine::QuitRequested() && std::getline(std::cin, request);) {
    fmt::print(answers, "{}\n", Answer(pilot, request));
    std::fflush(answers);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* purpose = "The Jadegate client without a window, driven by one JSON request a line.";
  return RunProgram({"jadegate-pilot", JADEGATE_VERSION, purpose, Serve}, argc, argv);
}
