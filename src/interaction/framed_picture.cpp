/*
 * Copies the parent's sorting layer and order in lateUpdate, so changes made during the same
 * frame's updates are already included. If either object lacks a sprite renderer, nothing is
 * changed.
 */
#include "interaction/framed_picture.h"

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace aj {

void FramedPicture::lateUpdate() {
    GameObject* frame = gameObject().parent();
    const SpriteRenderer* from = frame ? frame->get<SpriteRenderer>() : nullptr;
    SpriteRenderer* to = gameObject().get<SpriteRenderer>();
    if (!from || !to) return;
    if (to->sortingOrder != from->sortingOrder) to->sortingOrder = from->sortingOrder;
    if (to->sortingLayer != from->sortingLayer) to->sortingLayer = from->sortingLayer;
}

}  // namespace aj
