/*
 * Gives tests a component whose life steps and named calls can be read back as text in order. Its
 * overrides and methods pass a short word to note, which adds the label and appends the line to
 * one journal shared by all probes. The described fields and methods are what scene files can fill
 * in and call by name, once registerProbe has added the type to a registry.
 */
#pragma once
// A component that writes its life steps and named calls into one shared journal.
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace aj::test {

inline std::vector<std::string>& journal() {
    // A local static in an inline function is one object for the whole program, so lines from
    // earlier tests remain until someone clears them.
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
public:
    std::string label = "p";
    GameObject* other = nullptr;
    int number = 0;
    float amount = 0;
    bool flag = false;
    Vec3 where{};
    Color tint{};
    std::vector<GameObject*> list;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("label", &Self::label)
            .field("other", &Self::other)
            .field("number", &Self::number)
            .field("amount", &Self::amount)
            .field("flag", &Self::flag)
            .field("where", &Self::where)
            .field("tint", &Self::tint)
            .field("list", &Self::list)
            .method("Ping", &Self::Ping)
            .method("TakeFloat", &Self::TakeFloat)
            .method("TakeInt", &Self::TakeInt)
            .method("TakeObject", &Self::TakeObject)
            .method("Sequence", &Self::Sequence);
    }

    // With the default label, waking up is written as "p:awake"; distinct labels tell several
    // probes apart.
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        if (logUpdates) note("update");
    }
    void lateUpdate() override {
        if (logUpdates) note("late");
    }
    void onDestroy() override { note("destroy"); }

    void Ping() { note("Ping"); }
    // std::to_string writes six decimals, so 1.5 appears as "float 1.500000".
    void TakeFloat(float v) { note("float " + std::to_string(v)); }
    void TakeInt(int v) { note("int " + std::to_string(v)); }
    void TakeObject(GameObject* o) { note(std::string("object ") + (o ? o->name() : "none")); }
    Routine Sequence() {
        note("seq begin");
        co_await wait(0.5f);
        note("seq end");
    }

    // Off by default so that frames don't flood the journal; it is not among the described fields
    // and is set from code.
    bool logUpdates = false;
};

inline void registerProbe(Registry& r) { r.add<Probe>("Probe"); }

}  // namespace aj::test
