#pragma once
// Mini-game 5, the plane landing. Planes of six colours fly across the sky along the scene path
// "PlanePath", a new one every 3 s; the child catches one and drops it on the landing place of
// its colour. A landing place is known by its name alone, which it takes from its picture: the
// pictures are shuffled at every start, so the colours change places from game to game.
//
// A plane is a root that flies and a catchable child 0 named with its colour. While the child is
// held the root flies on; a right landing stops the root where it is, shrinks the child away,
// bursts stars in the colour and fades a copy of the plane in on the first free parking spot; a
// wrong place or none sends the child back into its root. Once each colour has landed six times
// (twice in the grown-ups' short rounds) the game ends. On the first visit of a run a tutorial
// plane flies in and a hand points at the place named "Blue".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/end_of_game.h"
#include "interaction/input_checker.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/render/sprite.h"
#include "platform/sequence/routine.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/journey.h"

namespace aj {

class PlaneLandingManager : public InputChecker, public GameEndingFields {
public:
    static constexpr float kLaunchSeconds = 3;     ///< a new plane once this many seconds have passed
    static constexpr float kFlightSeconds = 7;     ///< along the whole path
    static constexpr float kTutorialSpeed = 5;     ///< tutorial plane and hand, units per second
    static constexpr float kShrinkSeconds = 0.5f;  ///< a landed plane shrinks away
    static constexpr float kParkFadeSpeed = 5;     ///< the parked copy's alpha per second
    static constexpr float kIntroLead = 4;         ///< the intro waits the opening's length minus this
    static constexpr int kLandingsPerColour = 6;
    static constexpr int kShortLandingsPerColour = 2;  ///< with the grown-ups' short rounds
    static constexpr int kOpeningSound = 2;
    static constexpr int kFirstPraiseSound = 3;  ///< praise is 3, 4 or 5
    static constexpr int kPraiseSounds = 3;
    static constexpr int kFirstWrongSound = 6;  ///< a wrong place plays 6 or 7
    static constexpr int kWrongSounds = 2;
    static constexpr const char* kPathName = "PlanePath";
    static constexpr const char* kTutorialColour = "Blue";
    /// What the child drags out of a flying root; checked on every plane template at load.
    static constexpr ChildRole kCatchablePlane{"catchable plane", 0};

    bool landPlane = false;                ///< planes are being launched
    float timer = 0;                       ///< seconds since the last launch
    Held<GameObject> particlePrefab;       ///< template of the landing burst
    std::vector<Held<GameObject>> planes;  ///< plane templates: a flying root over its catchable plane
    std::vector<Held<GameObject>> slots;   ///< the landing places; their children are parking spots
    std::vector<SpriteRef> sprites;        ///< the places' pictures, each named with its colour
    std::string blue = "#639DC3FF";
    std::string red = "#FC3536FF";
    std::string yellow = "#FFC533FF";
    std::string green = "#55D0A8FF";
    std::string grey = "#707070FF";
    std::string white = "#FFFFFF";
    int32_t blueCount = 0;
    int32_t redCount = 0;
    int32_t yellowCount = 0;
    int32_t greenCount = 0;
    int32_t greyCount = 0;
    int32_t whiteCount = 0;
    /// The tutorial hand has been shown in this run (the world's journey keeps it).
    bool& tutoDone() { return tutoDoneOf<PlaneLandingManager>(world()); }
    Held<GameObject> hand;
    Held<GameObject> tutoPlane;  ///< already in the scene; child 0 is named "Blue"
    Held<GameObject> tutoPos;    ///< where the tutorial plane flies to and waits

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        GameEndingFields::describe(t);
        InputChecker::describe(t);
        t.field("landPlane", &Self::landPlane)
            .field("timer", &Self::timer)
            .field("particlePrefab", &Self::particlePrefab)
            .field("planes", &Self::planes)
            .field("slots", &Self::slots)
            .field("sprites", &Self::sprites)
            .field("hand", &Self::hand)
            .field("tutoPlane", &Self::tutoPlane)
            .field("tutoPos", &Self::tutoPos)
            .method("MoveThePlane", &Self::MoveThePlane)
            .method("DestroyPlane", &Self::DestroyPlane)
            .method("ActivateHand", &Self::ActivateHand)
            .method("Wait", &Self::Wait)
            .method("Delay", &Self::Delay)
            .method("WaitEndGame", &Self::WaitEndGame)
            .checkNames([](const Self& c, NameCheck& n) {
                for (const GameObject* plane : c.planes) n.role("planes", plane, kCatchablePlane);
            });
    }

    /// Shuffles the pictures onto the landing places, then starts Wait and Delay.
    void awake() override;
    /// The input step, then the launch clock.
    void update() override;

    /// Launches a clone of a random template along the path.
    void MoveThePlane();
    /// End of a flight: the plane goes unless its child is held or still sliding back.
    void DestroyPlane(GameObject* plane);
    /// The tutorial plane has arrived: the hand slides to the place named "Blue", looping.
    void ActivateHand();

    /// Snap-back done: pickable again; a plane whose flight ended meanwhile goes now.
    void ResetCurrentObjectProperties(GameObject* plane) override;
    /// A catch: an id-1 plane is picked up and the hand goes for good.
    void OnPickUpHitGameObjectDetection(GameObject* hit) override;
    /// The landing rule: on the place named like the plane it lands, elsewhere it slides back.
    void OnReleaseHitGameObjectDetection(GameObject* hit) override;
    /// Stuck: the hand from a plane in view, of a colour still wanted, to its place.
    HintCue stuckHintCue() override;

    /// The opening: 1 s, then clip 2 with the microphone.
    Routine Delay();
    /// Waits out the opening, then the tutorial plane flies in (first visit) or launching starts.
    Routine Wait();
    /// The shared ending with this game's values: controller off, level done, completion sound,
    /// 1 s, panel 10 s, loading 3 s, "Level".
    Routine WaitEndGame();

    /// Colour text and landing counter of a table name; none outside the table.
    struct Colour {
        const std::string* text = nullptr;
        int32_t* count = nullptr;
    };
    Colour colourOf(const std::string& name);
    /// Every colour has landed as often as this game asks (six times, two in short rounds).
    bool allColoursLanded() const;
    int landingsPerColour() const { return landingsPerColour_; }
    /// The tutorial hand was dismissed by a catch and stays hidden.
    bool handDismissed() const { return handDismissed_; }

private:
    Routine Fly(GameObject& plane, const std::vector<Vec3>& path);
    float clipLength(int clip) const;
    void playSound(int clip);
    /// Stars in `colour` where the plane was let go.
    void burstAt(Vec3 at, Color colour);
    /// The first transparent parking spot of `place` shows `picture`, fading in.
    void park(GameObject& place, const SpriteRef& picture);

    Held<SoundManager> soundManager_;
    bool handDismissed_ = false;
    int landingsPerColour_ = kLandingsPerColour;
};

}  // namespace aj
