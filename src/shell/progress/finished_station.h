#pragma once
// A finished game's unlock, written as the game ends. The level map takes the finish in only
// when it opens again, after the celebration's 13 to 15 s; an app closed meanwhile would
// otherwise lose the station the child has just finished.
namespace aj {

class World;

/// Opens the successor of game `index` in the stored record: nothing after the last game, one
/// already open, or without a data folder. The map's own unlock later finds it done.
void keepFinishedStation(World& w, int index);

}  // namespace aj
