/*
 * Parses the command line, runs the program with the result and turns the outcome into an exit
 * code: 0 for a normal end, 1 for a failure while running, 2 for arguments that do not parse.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace {

constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

}  // namespace

int RunProgram(const Program& program, int argc, const char* const* argv) {
  Options options;
  CLI::App parser(program.purpose, program.name);
  parser.add_option("--data", options.data, "The game's data (default: found from the executable)")->type_name("DIR");
  parser.add_option("--home", options.home, "Preferences and package cache (default: the user's data folder)")
      ->type_name("DIR");
  parser.add_option("--server", options.server, "The login server, in place of the shipped address")
      ->type_name("HOST:PORT");
  parser.set_version_flag("--version", program.name + " " + program.version);

  try {
    parser.parse(argc, argv);
    program.run(options);
    return 0;
  } catch (const CLI::Success& request) {
    // Help and version requests arrive as exceptions too. Their handler must stand before the
    // general one, which would report them as errors.
    return parser.exit(request);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", program.name, error.what());
    return dynamic_cast<const CLI::ParseError*>(&error) ? kBadUsage : kFailure;
  }
}
