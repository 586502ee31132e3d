#pragma once
// Mini-game 6, the plane cabin. The child taps the four passengers to fasten their belts, then
// the three window shades; the camera zooms out to the plane in the sky and back in, the supply
// panel slides in, and the passengers start wishing (CabinPassengerItem). Ten fulfilled wishes
// (five in the grown-ups' short rounds) end the game. A plain component: its taps are read here,
// its drags by the supply panel.
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/end_of_game.h"
#include "interaction/stuck_hint.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/name_check.h"
#include "platform/core/prefab.h"
#include "platform/core/registry.h"
#include "platform/render/sprite.h"
#include "platform/sequence/routine.h"
#include "platform/tween/tween.h"
#include "shell/audio/mic_controller.h"

namespace aj {

class BoxCollider2D;
class ScrollDragDrop;
class SoundManager;

class PlaneCabinManager : public Component, public GameEndingFields {
public:
    static constexpr int MAX_SEAT_BELT = 4;
    static constexpr int MAX_WINDOW = 3;
    static constexpr int kWinningScore = 10;
    static constexpr int kShortWinningScore = 5;    ///< with the grown-ups' short rounds
    static constexpr float kCloseUpSize = 7.68f;    ///< camera size at zoom 0
    static constexpr float kZoomRange = 35;         ///< added at zoom 1: the whole plane
    static constexpr float kPanelHideZoom = 0.01f;  ///< from here on the panel steps aside
    static constexpr float kShadeTop = 4.6f;        ///< local y of a raised shade, behind the wall
    static constexpr float kShadeSeconds = 0.5f;
    static constexpr float kZoomSeconds = 1;         ///< out to the whole plane, and back in
    static constexpr float kBubbleEndSeconds = 0.25f;  ///< open wishes close as the game ends
    static constexpr float kFadeInSpeed = 5;  ///< fastened belt: alpha per second
    static constexpr Vec3 kPlaneHome{-2, -11, 0};
    static constexpr const char* kFolder = "Ucak_Malzeme";
    // Clips of the scene's SoundManager.
    static constexpr int kOpening = 3, kPlayStarts = 4, kBelt = 14, kShade = 15, kPlaneInSky = 16, kDone = 17;

    int32_t window_op = 0;
    int32_t seat_belt_op = 0;
    int32_t score = 0;
    Held<GameObject> passengers;
    Held<GameObject> windows;  ///< first three children: the shades
    Held<GameObject> clouds1;  ///< its CloudManager starts with the first zoom-out
    Held<GameObject> clouds2;
    Held<GameObject> clouds3;
    Held<GameObject> clouds4;
    Held<GameObject> plane;             ///< the plane from outside, with a tween authored on it
    Held<GameObject> scrollBar;         ///< the zoom bar; child 0 shows the value as a fill
    std::vector<SpriteRef> spriteList;  ///< the supply catalogue: item n is spriteList[n]
    Held<GameObject> passengerContent;
    Held<GameObject> spriteContent;       ///< the supply panel's content
    PrefabRef spritePrefab;               ///< one panel item: a screen-space image
    std::vector<Vec3> passengerPositions;
    Held<SoundManager> soundManager;
    bool activateInput = false;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        GameEndingFields::describe(t);
        t.field("passengers", &Self::passengers)
            .field("windows", &Self::windows)
            .field("clouds1", &Self::clouds1)
            .field("clouds2", &Self::clouds2)
            .field("clouds3", &Self::clouds3)
            .field("clouds4", &Self::clouds4)
            .field("plane", &Self::plane)
            .field("scrollBar", &Self::scrollBar)
            .field("passengerContent", &Self::passengerContent)
            .field("spriteContent", &Self::spriteContent)
            .field("spritePrefab", &Self::spritePrefab)
            .method("Delay", &Self::Delay)
            .method("zoomOperation", &Self::zoomOperation)
            .method("middleAnim", &Self::middleAnim)
            .method("startGame", &Self::startGame)
            .method("sucessOp", &Self::sucessOp)
            .method("WaitEndGame", &Self::WaitEndGame)
            .checkNames([](const Self& c, NameCheck& n) { c.checkParts(n); });
    }

    /// Seats shuffled, catalogue loaded, panel filled; then the opening.
    void awake() override;
    /// The tap handler: belts, then shades.
    void update() override;

    /// "seat_belt_op" or "window_op" on the tapped collider.
    void operateAction(const std::string& actionType, BoxCollider2D* collider);
    /// Applies the zoom bar's value (camera, panel, plane); none: the scene's own bar.
    void zoomOperation(GameObject* bar);
    /// Update of the zoom tweens: the bar takes the value and it is applied.
    void middleAnim(float value);
    /// After the zoom-out: the plane in the sky, zoom back in, then play.
    Routine startGame();
    /// One wish fulfilled; the tenth (the fifth in short rounds) ends the game.
    void sucessOp();
    /// The shared ending: 1 s, sound 17, the panel, the map.
    Routine WaitEndGame();
    /// Opening: 1 s, the spoken instructions, then taps count.
    Routine Delay();

    /// Logs each passenger, shade or zoom-bar part the scene lacks (at load).
    void checkParts(NameCheck& n) const;

    bool zoomStarted() const { return zoomStarted_; }
    bool ended() const { return ended_; }
    int winningScore() const { return winningScore_; }
    /// The zoom bar's current value (0 without a bar).
    float zoomValue() const;
    ScrollDragDrop* supplyPanel() const;
    const StuckHint& stuckHint() const { return stuckHint_; }

private:
    Routine ZoomOutAndBack();
    TweenDef zoomTween();
    void playSound(int clip);
    float clipLength(int clip) const;
    void startZoomOut();
    /// What glows for a stuck child: the next belt or shade to tap, then a wishing passenger.
    HintCue stuckHintCue() const;
    StuckHint stuckHint_;
    bool zoomStarted_ = false;
    bool ended_ = false;
    int winningScore_ = kWinningScore;
};

}  // namespace aj
