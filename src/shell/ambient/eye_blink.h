#pragma once
// Blinks a character's eyes at random: the first blink 2 to 7 s into the scene, then every 5 to
// 7 s, each lasting a quarter second.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class EyeBlink : public Component {
public:
    static constexpr float kFirstMin = 2, kFirstMax = 7;
    static constexpr float kNextMin = 5, kNextMax = 7;
    static constexpr float kClosedSeconds = 0.25f;
    static constexpr float kClosedHeight = 0.2f;

    float timer = 0;  ///< time since the scene loaded of the next blink
    /// True: children 0 and 1 of this object are the eyes; false: this object is the eye picture.
    bool isNear = false;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("isNear", &Self::isNear).method("Refresh", &Self::Refresh);
    }

    void start() override;
    void update() override;
    /// Opens the eyes again.
    void Refresh();

private:
    void setEyeScale(float height);
};

}  // namespace aj
