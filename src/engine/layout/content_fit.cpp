/*
 * Turns a measured content length into a fitted one: the extra is added, then the minimum applies
 * and last the maximum, which therefore wins when the two conflict.
 */
#include "engine/layout/content_fit.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace Engine {

float ContentFit::LengthFor(float content, int axis) const {
  const float length = std::max(content + _extra[axis], _minSize[axis]);
  // Content of 90 with an extra of 20 gives 100 under a maximum of 100.
  return _maxSize[axis] > 0 ? std::min(length, _maxSize[axis]) : length;
}

DESCRIBE(ContentFit) {
  type.Field("width", &ContentFit::FitsWidth, &ContentFit::SetFitsWidth);
  type.Field("height", &ContentFit::FitsHeight, &ContentFit::SetFitsHeight);
  type.Field("extra", &ContentFit::Extra, &ContentFit::SetExtra);
  type.Field("minSize", &ContentFit::MinSize, &ContentFit::SetMinSize);
  type.Field("maxSize", &ContentFit::MaxSize, &ContentFit::SetMaxSize);
}

}  // namespace Engine
