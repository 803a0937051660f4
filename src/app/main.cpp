/*
 * Hands Play to RunProgram; the window is declared before the client and so outlives it.
 */
#include "app/client.h"
#include "engine/window/window.h"

namespace {

void Play(const Options& options) {
  Engine::Window window("玉门 Jadegate");
  const Client client(options);
  window.Run();
}

}  // namespace

int main(int argc, char** argv) {
  return RunProgram({"jadegate", JADEGATE_VERSION, "Jadegate, an online role-playing game.", Play}, argc, argv);
}
