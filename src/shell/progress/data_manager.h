#pragma once
// The progress store of the level map: loads the unlock record from GamePrefs.dat on creation,
// applies it to the nine stations, unlocks the successor of a finished game and writes the
// record back (at once after an unlock, and when the level map closes).
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/core/child_role.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/math.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "shell/progress/data.h"

namespace aj {

class DataManager : public Component {
public:
    static constexpr const char* kFileName = "GamePrefs.dat";
    /// Of a station: the marker shown while it is open and not yet played, and its picture.
    static constexpr ChildRole kMarker{"station marker", 0};
    static constexpr ChildRole kPicture{"station picture", 1};

    Data data;
    std::vector<Held<BoxCollider2D>> gameColliders;  ///< entry i: the station of game index i
    Color disabledCOlor{0.55f, 0.55f, 0.6f, 1};      ///< tint of a locked station's picture

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("gameColliders", &Self::gameColliders)
            .field("disabledCOlor", &Self::disabledCOlor)
            .method("LoadData", &Self::LoadData)
            .method("SaveData", &Self::SaveData)
            .method("ActivateColliders", &Self::ActivateColliders)
            .method("ActivateNextGame", &Self::ActivateNextGame)
            .checkNames([](const Self& c, NameCheck& n) {
                for (const BoxCollider2D* station : c.gameColliders)
                    if (station) n.roles("gameColliders", &station->gameObject(), {kMarker, kPicture});
            });
    }

    void awake() override;
    void onDestroy() override;

    /// Reads the record; a missing file gives the first-start record, and so does a file that
    /// cannot be used (with one log line; see ProgressFile for what happens to it). The nine
    /// stations take the values the file has: missing ones locked, extra ones ignored.
    void LoadData();
    /// Merges the record with the file as it is now and replaces the file with that,
    /// crash-safely. Nothing without a data folder.
    void SaveData();
    /// Applies the unlock record and the games played in this run to every station.
    void ActivateColliders();
    /// Unlocks the station after `index`, unless there is none or it is open or played already.
    void ActivateNextGame(int index);

    /// The collider of station `index`, or none.
    BoxCollider2D* collider(int index) const;
    /// Where the record lives (empty without a data folder).
    std::filesystem::path filePath();
    /// Whether station `index` is open in the record.
    bool unlocked(int index) const;
    /// Whether station `index` was finished in this run.
    bool played(int index) const;

private:
    void save(std::chrono::milliseconds wait);
    void tintPicture(GameObject& station, Color c);
};

}  // namespace aj
