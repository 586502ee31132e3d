#include "shell/flow/shining_place.h"

#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace aj {

namespace {
GameObject* shownMarker(GameObject* station) {
    GameObject* marker = station ? station->child(0) : nullptr;
    return marker && marker->activeSelf() ? marker : nullptr;
}
}  // namespace

void ShiningPlace::lateUpdate() {
    if (settled_) return;
    settled_ = true;
    GameObject* shining = nullptr;
    for (GameObject* station : gameObject().children())
        if (GameObject* marker = shownMarker(station)) shining = marker;
    for (GameObject* station : gameObject().children()) {
        GameObject* marker = shownMarker(station);
        if (!marker || marker == shining) continue;
        if (auto* animator = marker->get<Animator>()) animator->setEnabled(false);
        if (auto* sr = marker->get<SpriteRenderer>()) sr->color.a = quietAlpha;
    }
}

}  // namespace aj
