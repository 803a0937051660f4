/*
 * Reads the options, starts the servers, prints the login address and serves until Run returns;
 * the exit status tells whether that succeeded.
 */
#include <CLI/CLI.hpp>

#include <cstdio>

#include "content/tables/config_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "server/local_server.h"

int main(int argc, char** argv) {
  std::string data = Engine::DataFolder();
  int port = 0;
  CLI::App options("Local login, logic and chat servers for Jadegate. Prints the login address, then serves.");
  options.add_option("--data", data, "The client's data folder");
  options.add_option("--port", port, "The login port (default: a free one)")->check(CLI::Range(0, 65535));
  options.set_version_flag("--version", JADEGATE_VERSION);
  CLI11_PARSE(options, argc, argv);

  const bool served = Engine::Guard("jadegate-server", [&] {
    Engine::SetDataFolder(data);
    Local::Server server(port);
    // Must come before Run, because creating a character reads the tables.
    PlanTable::ConfigManager::GetInstance().Init();
    std::puts(server.Address().c_str());
    // Run keeps the process busy, so without the flush a program reading through a pipe could wait
    // for the address in vain.
    std::fflush(stdout);
    server.network.Run();
  });
  return served ? 0 : 1;
}
