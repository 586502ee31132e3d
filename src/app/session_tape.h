#pragma once
// What recording and replaying share, so both sides meet the same numbers: pointer positions
// to and from design units, an event fed into the world, the world's digest, and the data
// folder's files a session starts from.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/session_record.h"
#include "platform/core/math.h"
#include "platform/input/pointer.h"

namespace aj {

class World;

/// Design units: from the drawn area's top-left corner, 1536 to its height, on any screen. A
/// position read back onto the same screen gives the very pixel it came from.
RecordEvent pointerEvent(long long frame, Pointer::Feed kind, Vec2 pixels, Vec2 screen);
Vec2 pixelsOf(const RecordEvent& pointer, Vec2 screen);

/// Feeds a recorded pointer or screen event into the world; the others change nothing there.
void feedEvent(World& world, const RecordEvent& e);

/// The active scene, every live object's name, activity and world position, and the progress
/// record as stored.
uint64_t worldDigest(World& world);

/// The files of a data folder that decide how a session plays: the settings and the progress.
std::vector<RecordedFile> sessionFiles(const std::filesystem::path& dataDir);

}  // namespace aj
