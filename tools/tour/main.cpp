#include <fmt/format.h>

#include <cstdlib>

#include "pilot/pilot.h"
#include "pilot/tour.h"

namespace {

// The pictures go to the folder that JADEGATE_PICTURES names, or to jadegate-tour in the temporary folder.
std::filesystem::path PictureFolder() {
  if (const char* named = std::getenv("JADEGATE_PICTURES"); named && *named) return named;
  return std::filesystem::temp_directory_path() / "jadegate-tour";
}

void Tour(const Options& options) {
  Pilot pilot(options);
  const std::filesystem::path folder = PictureFolder();
  const auto pictures = PlayTour(pilot, folder);
  fmt::print("The tour left {} pictures in {}\n", pictures.size(), folder.string());
}

}  // namespace

int main(int argc, char** argv) {
  const char* purpose = "A short tour of the Jadegate client without a window, leaving a picture of each screen.";
  return RunProgram({"jadegate-tour", JADEGATE_VERSION, purpose, Tour}, argc, argv);
}
