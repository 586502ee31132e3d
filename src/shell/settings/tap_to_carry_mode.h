#pragma once
// Whether tap-to-carry is on: a tap lifts a thing and a second tap carries it, for hands that
// cannot hold a drag yet. The grown-ups' switch is stored in the settings store; a run can turn
// it on without storing anything (--tap-to-carry).
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"

namespace aj {

inline constexpr const char* kTapToCarryKey = "tapToCarry";

/// The run's override: on for this run only, never written to the settings store.
class TapToCarryRun final : public System {
public:
    explicit TapToCarryRun(World&) {}
    bool on = false;
};

/// The grown-ups' stored switch alone: only an explicit 1 is on (as the music and sound switches).
inline bool tapToCarryStored(World& w) { return w.system<Storage>().settings().getInt(kTapToCarryKey, 0) == 1; }

/// The stored switch, or the run's override.
inline bool tapToCarryOn(World& w) {
    if (const auto* run = w.findSystem<TapToCarryRun>(); run && run->on) return true;
    return tapToCarryStored(w);
}

/// The grown-ups' switch.
inline void storeTapToCarry(World& w, bool on) { w.system<Storage>().settings().setInt(kTapToCarryKey, on ? 1 : 0); }

/// Turns the mode on for this run without storing it.
inline void setTapToCarryForRun(World& w) { w.system<TapToCarryRun>().on = true; }

}  // namespace aj
