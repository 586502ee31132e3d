#include "shell/presentation/fade_in_out_script.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace aj {

namespace {
// Summed frame steps drift by a few ulps; without slack a fade that should land in its last
// frame would take one frame more.
constexpr float kSlack = 1e-5f;

Color* targetColor(GameObject& o) {
    if (auto* image = o.get<Image>()) return &image->color;
    if (auto* sprite = o.get<SpriteRenderer>()) return &sprite->color;
    return nullptr;
}
}  // namespace

void FadeInOutScript::StartFade(float value, float speed) {
    fadeValue = value;
    fadeSpeed = speed;
    setEnabled(true);
    startFading = true;
}

void FadeInOutScript::update() {
    if (!startFading) return;
    Color* color = targetColor(gameObject());
    if (!color) return;
    const float step = fadeSpeed * world().time().deltaTime;
    const float gap = fadeValue - color->a;
    if (std::fabs(gap) <= step + kSlack) color->a = fadeValue;
    else color->a += gap > 0 ? step : -step;
    if (color->a == fadeValue) startFading = false;
}

}  // namespace aj
