#pragma once
// The level map: recognises a tap on a station, enters its mini-game, and on opening marks the
// game just finished, unlocks the next station and runs the announcer's intro once per run.
// What it carries between scenes (levelComp, gameIndex, showmic) is the world's Journey.
#include <string>

#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/object_id.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "shell/audio/mic_controller.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/stations.h"

namespace aj {

class DataManager;
class LevelChecker;

class LevelManager : public Component {
public:
    static constexpr float kLoadDelaySeconds = 2;
    static constexpr float kIntroWaitSeconds = 1;
    /// The microphone comes down this long before the intro clip ends.
    static constexpr float kMicLead = 1;
    /// Clips of the level map's SoundManager besides the intro (clip 0).
    static constexpr int kEnterSound = 1;
    static constexpr int kLockedSound = 2;

    Held<GameObject> loading;
    std::string level;  ///< scene to load next
    Held<CameraMovementController> cmc;
    Vec2 rayCheckCacheVectorForFinger{};
    Vec2 cachedV2{};
    RayHit2D hitObject;
    Held<MicController> mik;
    Held<GameObject> cam;
    bool disableinput = false;
    Held<DataManager> dataManager;
    Held<GameObject> canvas;
    Held<LevelChecker> checker;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("loading", &Self::loading)
            .field("level", &Self::level)
            .field("cmc", &Self::cmc)
            .field("mik", &Self::mik)
            .field("cam", &Self::cam)
            .field("disableinput", &Self::disableinput)
            .field("canvas", &Self::canvas)
            .method("GoToLevel", &Self::GoToLevel)
            .method("GoToLevelScene", &Self::GoToLevelScene)
            .method("BackToMenu", &Self::BackToMenu);
    }

    void start() override;
    void update() override;

    void RayCheck();
    void GoToLevel(int id);
    void GoToLevelScene();
    void BackToMenu();

private:
    Routine Delay();
    Routine Delay3();
    Routine Delay2();
};

}  // namespace aj
