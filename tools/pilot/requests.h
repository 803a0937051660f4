// The pilot's protocol: one JSON object a line, answered by one a line.
#pragma once

#include <string>
#include <string_view>

class Pilot;

// A request that is malformed or fails is answered with "ok" false and an "error".
std::string Answer(Pilot& pilot, std::string_view request);
