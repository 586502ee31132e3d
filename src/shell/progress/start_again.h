#pragma once
// Starting the journey again, for a grown-up: the progress file gets the first-start record
// (replaced, never merged, or the old unlocks would come back), and what this run remembers of
// the journey goes too, so the level map opens at its start with only station 0 playable. The
// switches and volumes stay as they are.
namespace aj {

class World;

/// False (logged) when the file could not be written; the run's record is cleared in any case.
bool startJourneyAgain(World& w);

}  // namespace aj
