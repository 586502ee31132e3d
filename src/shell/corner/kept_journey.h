#pragma once
// "Start again" undone: the journey it replaces is kept beside the progress file, and the corner
// offers to bring it back until the new journey's first station is finished (the stored record
// is then no longer the first-start one, and the kept file goes).
#include <optional>

#include "shell/progress/data.h"

namespace aj {

class World;

inline constexpr const char* kKeptJourneyFile = "GamePrefs.kept.dat";

/// Keeps the stored journey, with a finish the map has not taken in yet, then starts again.
/// False (logged) when the new start could not be written.
bool startAgainKeepingJourney(World& w);
/// The kept journey while the corner may still offer it; a kept file whose offer has ended is
/// removed here.
std::optional<Data> keptJourney(World& w);
/// Puts the kept journey back as the stored one; false (logged) when there is none or it could
/// not be written, and the offer then stands.
bool bringJourneyBack(World& w);

}  // namespace aj
