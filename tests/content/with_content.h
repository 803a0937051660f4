// A data folder and a home of the test's own, and the means to put packages in them.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/packages/asset_package.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/zip.h"

class WithContent : public testing::Test {
 protected:
  WithContent();

  void Ship(const std::string& path, const std::string& content) { _data.Write("resources/" + path, content); }

  TempFolder _data;
  TempFolder _home;
  LogCapture _log;
};
