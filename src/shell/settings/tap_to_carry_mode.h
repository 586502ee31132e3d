#pragma once
// Whether tap-to-carry is on: a tap lifts a thing and a second tap carries it, for hands that
// cannot hold a drag yet. The grown-ups' switch is stored in the settings store; a run can turn
// it on without storing anything (--tap-to-carry).
#include "shell/settings/corner_switch.h"

namespace aj {

inline constexpr const char* kTapToCarryKey = "tapToCarry";
inline constexpr CornerSwitch kTapToCarry{kTapToCarryKey};

/// The grown-ups' stored switch alone.
inline bool tapToCarryStored(World& w) { return kTapToCarry.stored(w); }

/// The stored switch, or the run's override.
inline bool tapToCarryOn(World& w) { return kTapToCarry.on(w); }

/// The grown-ups' switch.
inline void storeTapToCarry(World& w, bool on) { kTapToCarry.store(w, on); }

/// Turns the mode on for this run without storing it.
inline void setTapToCarryForRun(World& w) { kTapToCarry.setForRun(w); }

}  // namespace aj
