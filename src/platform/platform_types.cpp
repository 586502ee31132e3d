/*
 * Fills a registry with the runtime's component classes, each paired with a string name spelled
 * like the class. The physics and animator systems are not listed, because their components fetch
 * them by type from the world.
 */
#include "platform/platform_types.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/tween/authored_tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/show_hide.h"
#include "platform/ui/text.h"

namespace aj {

void registerPlatformTypes(Registry& r) {
    // The name is a literal of its own, so renaming a class does not change the string it is
    // registered under. Anything that looks a type up by name depends on these strings staying as
    // they are.
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<Camera>("Camera");
    r.add<Animator>("Animator");
    r.add<AuthoredTween>("AuthoredTween");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<SortingGroup>("SortingGroup");
    r.add<TextLabel>("TextLabel");
    r.add<ParticleBurst>("ParticleBurst");
    r.add<AudioSource>("AudioSource");
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Image>("Image");
    r.add<RawImage>("RawImage");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<Scrollbar>("Scrollbar");
    r.add<ScrollRect>("ScrollRect");
    r.add<EventSystem>("EventSystem");
    r.add<GridLayout>("GridLayout");
    r.add<ShowHide>("ShowHide");
}

}  // namespace aj
