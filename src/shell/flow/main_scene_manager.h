#pragma once
// The menu: greets the child, binds the persistent music player to this menu's music switch,
// and leaves for the level map behind the loading overlay.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/object_id.h"
#include "platform/core/registry.h"

namespace aj {

class MusicManager;

class MainSceneManager : public Component {
public:
    static constexpr float kLoadDelaySeconds = 2;

    Held<GameObject> loading;      ///< loading overlay
    Held<GameObject> musicButton;  ///< carries the music switch's Image
    Held<MusicManager> mm;         ///< found at start on the object named "Music"

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("loading", &Self::loading)
            .field("musicButton", &Self::musicButton)
            .method("GoToLevelScene", &Self::GoToLevelScene)
            .method("ChangeMusic", &Self::ChangeMusic);
    }

    void start() override;
    void onDestroy() override;

    void GoToLevelScene();
    void ChangeMusic();

private:
    Routine Delay();
    ObjectId musicObject_;
};

}  // namespace aj
