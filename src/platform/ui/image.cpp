/*
 * Works out which part of a picture its fill amount leaves visible; from the right, 0.25 gives x
 * 0.75, width 0.25.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace aj {

Rect Image::filledPart() const {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Vertical) return fillOrigin == 1 ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
    return fillOrigin == 1 ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
}

}  // namespace aj
