/*
 * Saves the screen as a PNG when JADEGATE_PICTURES is set, and otherwise returns before a frame is
 * spent.
 */
#include "support/picture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/draw/renderer.h"
#include "support/stage.h"

using namespace Engine;

void Picture(const std::string& name) {
  if (!std::getenv("JADEGATE_PICTURES")) return;
  // Half a second at 50 frames a second.
  StepFrames(25);
  PictureNow(name);
}

void PictureNow(const std::string& name) {
  const char* folder = std::getenv("JADEGATE_PICTURES");
  if (!folder) return;
  std::filesystem::create_directories(folder);
  TakePicture().SavePng(std::filesystem::path(folder) / (name + ".png"));
}
