/*
 * Turns the text fields of a scene component into a TweenDef and starts the matching tween. The
 * kind selects the starting function, and names that match nothing are handled while playing
 * instead of stopping the game. checkNames tests the same names ahead of time, so its lists must
 * stay in step with the comparisons in play().
 */
#include "platform/tween/authored_tween.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aj {

void AuthoredTween::play() {
    GameObject& o = gameObject();
    TweenDef def;
    def.duration = duration;
    def.speed = speed;
    def.delay = delay;
    // An unknown name leaves def.ease at the default TweenDef gives it.
    if (auto e = easeFromName(ease)) def.ease = *e;
    else log().warning("unknown easing '" + ease + "' on " + o.path() + "; using easeOutExpo");
    // Other text silently means no loop here; checkNames is what reports it.
    def.loop = loop == "loop" ? Loop::Restart : loop == "pingPong" ? Loop::PingPong : Loop::None;
    def.space = local ? Space::Local : Space::World;
    def.ignoreTimeScale = ignoreTimeScale;
    // Only the method is set; without a target, the tween code calls it on this object.
    def.onComplete.method = onComplete;
    if (kind == "move") moveTo(o, to, def);
    else if (kind == "scale") scaleTo(o, to, def);
    else if (kind == "rotate") rotateTo(o, to, def);
    else if (kind == "punchScale") punchScale(o, to, def);
    else if (kind == "path") {
        if (const auto* pts = world().scenePath(path)) movePath(o, *pts, def);
        else log().warning("no scene path '" + path + "' for the tween on " + o.path());
    } else {
        log().warning("unknown tween kind '" + kind + "' on " + o.path());
    }
}

namespace {
// A kind added to play() must be added here too, or scene checks will reject it.
bool knownKind(const std::string& k) {
    return k == "move" || k == "scale" || k == "rotate" || k == "punchScale" || k == "path";
}
bool knownLoop(const std::string& l) { return l == "none" || l == "loop" || l == "pingPong"; }
}  // namespace

void AuthoredTween::checkNames(NameCheck& n) const {
    n.name(knownKind(kind), "kind", kind);
    n.name(easeFromName(ease).has_value(), "ease", ease);
    n.name(knownLoop(loop), "loop", loop);
    n.method(&gameObject(), "onComplete", onComplete);
}

bool playAuthoredTween(GameObject& o) {
    auto* t = o.get<AuthoredTween>();
    if (!t) return false;
    t->play();
    return true;
}

}  // namespace aj
