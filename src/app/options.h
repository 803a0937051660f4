// What the command line says, and the frame of a program that starts the client from it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

struct Options {
  // Each is empty for its default.
  std::filesystem::path data;
  std::filesystem::path home;
  std::string server;  // "HOST:PORT", in place of the shipped login address.
};

struct Program {
  std::string name;
  std::string version;
  std::string purpose;
  std::function<void(const Options&)> run;
};

// Returns the exit code. A bad option, or a failure that escapes `run`, is told in one line.
int RunProgram(const Program& program, int argc, const char* const* argv);
