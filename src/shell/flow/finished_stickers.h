#pragma once
// The map remembers: a finished station carries a sticker, its child named "Sticker". Finished
// means played in this run, or open with its successor open too: after a restart the unlock
// record is all that is left of the journey, and a station is opened only by finishing the one
// before it.
namespace aj {

class DataManager;

/// Whether station `index` is finished, by the unlock record and the games played in this run.
bool stationFinished(const DataManager& data, int index);

/// Shows the sticker of every finished station and hides the others'.
void showFinishedStickers(const DataManager& data);

}  // namespace aj
