#include "platform/platform_types.h"

#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/audio/audio_source.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/render/camera.h"
#include "platform/tween/authored_tween.h"

namespace aj {

void registerPlatformTypes(Registry& r) {
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<Camera>("Camera");
    r.add<Animator>("Animator");
    r.add<AuthoredTween>("AuthoredTween");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<AudioSource>("AudioSource");
    r.add<Image>("Image");
    r.add<Button>("Button");
}

}  // namespace aj
