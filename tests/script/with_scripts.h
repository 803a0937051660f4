// The interpreter with the client's whole environment, and a script package of the test's own.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/core/value.h"
#include "support/folders.h"
#include "support/log_capture.h"

class WithScripts : public testing::Test {
 protected:
  WithScripts();

  // Registers "scripts_p" with these texts by path, such as "scripts_p/Manifest.txt" or "scripts_p/a.lua".
  static void Package(const std::map<std::string, std::string>& files);
  // The first result of the code, which must not fail.
  Engine::Value Run(const std::string& code);
  // What the code fails with, as logged; empty when it does not fail.
  std::string Failure(const std::string& code);

  TempFolder _data;
  TempFolder _home;
  LogCapture _log;
};
