#pragma once
// A test program below the app plays the build's scene list with stand-ins for the scenes that
// name component types above its layer: the splash and the menu carry online pieces, and each
// station carries its game. A stand-in keeps the name and place in the list, so the shell's flow
// between scenes runs as it does in the game.
#include <initializer_list>

#include "platform/core/scene_list.h"
#include "shell/flow/stations.h"
#include "support/scene_harness.h"

namespace aj::test {

/// Swaps the splash, the menu and every station but `own` for the fixtures in fixtures/shell.
inline void useStandIns(SceneList& scenes, std::initializer_list<Station> own = {}) {
    const auto owned = [&](const std::string& scene) {
        for (Station s : own)
            if (scene == sceneOf(s)) return true;
        return false;
    };
    SceneList list;
    for (SceneEntry e : scenes.entries()) {
        if (e.name == "Splash") e.file = fixturesDir() / "shell/splash.json";
        else if (e.name == "Main") e.file = fixturesDir() / "shell/menu.json";
        else if (stationOfScene(e.name) && !owned(e.name)) e.file = fixturesDir() / "shell/station.json";
        list.add(std::move(e));
    }
    scenes = std::move(list);
}

}  // namespace aj::test
