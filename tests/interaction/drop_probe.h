#pragma once
// An input controller with the games' usual rules, recording what it saw, for the tests that play
// the input base through its fixtures (type "DropProbe").
#include <string>
#include <vector>

#include "interaction/id.h"
#include "interaction/input_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace aj::test {

/// Id 1 is picked up; a drop on id 2 is taken (or, with keepAfterDrop, held in the decided
/// state); a drop on any other marked target sends it back.
class DropProbe : public InputChecker {
public:
    bool keepAfterDrop = false;
    int pickUps = 0;
    int pickUpsFailed = 0;
    int accepted = 0;
    int sentBack = 0;                // every way back: a refused drop, a tap elsewhere, the long wait
    std::vector<std::string> drops;  // target names, in order
    std::vector<Vec2> dropPoints;    // where the held thing was at each of them

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        InputChecker::describe(t);
    }
    static void registerIn(Registry& r) { r.add<DropProbe>("DropProbe"); }

    void PickedUpFailed() override { ++pickUpsFailed; }
    void PickedUpSuccesfull() override { ++pickUps; }
    void OnPickUpHitGameObjectDetection(GameObject* hit) override {
        if (idOf(hit) == IdValue::Pickable) PickUpGameObject(hit);
    }
    void OnReleaseHitGameObjectDetection(GameObject* hit) override {
        drops.push_back(hit->name());
        dropPoints.push_back(rayCheckCacheVectorForObject);
        if (idOf(hit) != IdValue::DropTarget) return ReleaseCurrentObject();
        ++accepted;
        if (!keepAfterDrop) currentObject = nullptr;
    }
    void ReleaseCurrentObject() override {
        ++sentBack;
        InputChecker::ReleaseCurrentObject();
    }
};

}  // namespace aj::test
