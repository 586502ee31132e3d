#pragma once
// Animation controller: named bool and trigger parameters that choose which clip plays.
// A disabled animator freezes where it is. Clip playback lives with the drawing code.
#include <map>
#include <set>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class Animator : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("bools", &Self::bools);
    }

    void setBool(const std::string& name, bool value) { bools[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = bools.find(name);
        return it != bools.end() && it->second;
    }
    void setTrigger(const std::string& name) { triggers.insert(name); }
    void resetTrigger(const std::string& name) { triggers.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers.count(name) != 0; }
    /// Clears the trigger and tells whether it was set (a clip consumes it when it starts).
    bool consumeTrigger(const std::string& name) { return triggers.erase(name) != 0; }

    std::map<std::string, bool> bools;  ///< initial values may come from the scene
    std::set<std::string> triggers;
};

}  // namespace aj
