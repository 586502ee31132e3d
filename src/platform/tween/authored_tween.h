#pragma once
// A tween described in a scene file, played on its own object by playAuthoredTween() or at start.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/tween/tween.h"

namespace aj {

class AuthoredTween : public Component {
public:
    std::string kind = "move";  ///< move, scale, rotate, punchScale or path
    Vec3 to{};
    std::string path;  ///< scene path name, for kind "path"
    float duration = 1;
    float speed = 0;
    float delay = 0;
    std::string ease = "easeOutExpo";
    std::string loop = "none";  ///< none, loop, pingPong
    bool local = false;
    bool ignoreTimeScale = false;
    bool playOnStart = false;
    std::string onComplete;  ///< method called on this object when done

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("kind", &Self::kind)
            .field("to", &Self::to)
            .field("path", &Self::path)
            .field("duration", &Self::duration)
            .field("speed", &Self::speed)
            .field("delay", &Self::delay)
            .field("ease", &Self::ease)
            .field("loop", &Self::loop)
            .field("local", &Self::local)
            .field("ignoreTimeScale", &Self::ignoreTimeScale)
            .field("playOnStart", &Self::playOnStart)
            .field("onComplete", &Self::onComplete)
            .method("Play", &Self::play)
            .checkNames([](const Self& c, NameCheck& n) { c.checkNames(n); });
    }

    void start() override {
        if (playOnStart) play();
    }
    void play();
    /// Kind, easing, loop type and completion method, checked when the scene loads.
    void checkNames(NameCheck& n) const;
};

/// Plays the tween authored on `o`; false when it has none.
bool playAuthoredTween(GameObject& o);

}  // namespace aj
