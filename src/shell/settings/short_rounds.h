#pragma once
// Short rounds for the youngest, a switch of the grown-ups' corner (off unless stored on, or
// --short-rounds for a run): the two stations with the longest rounds ask less of a small child.
// The plane landing ends at two landings of each colour instead of six, the cabin at five
// fulfilled wishes instead of ten; every other station plays as always. A station reads it when
// it opens, so a change in the corner counts from the next station on.
#include "shell/settings/corner_switch.h"

namespace aj {

inline constexpr CornerSwitch kShortRounds{"shortRounds"};

}  // namespace aj
