// The curves along which a tween speeds up and slows down.
#pragma once

namespace Engine {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo };

// How far the value has come when `time`, from 0 to 1, has passed. Exact at both ends.
double Eased(Ease ease, double time);

}  // namespace Engine
