// A short walk through the client, from the login screen to the bag, leaving a picture of each screen on the way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Pilot;

// Logs in as `account` on the first server, creating its character if it has none. Returns the pictures, in the
// order they were taken. Throws, saying what did not come on the screen.
std::vector<std::filesystem::path> PlayTour(Pilot& pilot, const std::filesystem::path& folder,
                                            const std::string& account = "traveller");
