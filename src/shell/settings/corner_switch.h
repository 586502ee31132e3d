#pragma once
// A switch of the grown-ups' corner kept in the settings store. It is off unless the store holds
// exactly 1: a missing, damaged or foreign value must not change how a child's game plays. A run
// may also turn it on for itself without storing anything (a command-line flag, a replay).
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"

namespace aj {

/// The switches this run turned on for itself, by key; never written to the settings store.
class SwitchesOnForRun final : public System {
public:
    explicit SwitchesOnForRun(World&) {}
    std::vector<std::string_view> keys;
};

struct CornerSwitch {
    const char* key;  ///< settings-store key; 1 is on

    /// What the grown-up stored, without this run's own.
    bool stored(World& w) const { return w.system<Storage>().settings().getInt(key, 0) == 1; }
    /// Stored on, or turned on for this run.
    bool on(World& w) const {
        if (const auto* run = w.findSystem<SwitchesOnForRun>())
            if (std::find(run->keys.begin(), run->keys.end(), key) != run->keys.end()) return true;
        return stored(w);
    }
    void store(World& w, bool value) const { w.system<Storage>().settings().setInt(key, value ? 1 : 0); }
    void setForRun(World& w) const {
        auto& keys = w.system<SwitchesOnForRun>().keys;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
    }
};

}  // namespace aj
