/*
 * Keeps the unlock record in memory while the level map lives and carries it between the progress
 * file and the stations. awake loads it, ActivateColliders applies it to the stations, and
 * ActivateNextGame changes record and station together and saves. All file access goes through
 * ProgressFile, whose save hands back a merged record. What a station shows depends on two
 * sources: the stored record and the games played in this run.
 */
#include "shell/progress/data_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/save_lock.h"
#include "platform/storage/storage.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/level_manager.h"
#include "shell/flow/locked.h"
#include "shell/progress/progress_file.h"

namespace aj {

void DataManager::awake() {
    world().time().timeScale = 1;
    LoadData();
}

// The level map's closing save is the last one until it opens again: it waits longer for
// another copy's save to end.
void DataManager::onDestroy() { save(SaveLock::kLastWait); }

std::filesystem::path DataManager::filePath() {
    const auto& dir = world().system<Storage>().dataDir();
    return dir.empty() ? std::filesystem::path{} : dir / kFileName;
}

void DataManager::LoadData() {
    const auto path = filePath();
    data = path.empty() ? Data::firstStart() : ProgressFile(world().system<Storage>(), path).load();
}

void DataManager::SaveData() { save(SaveLock::kWait); }

void DataManager::save(std::chrono::milliseconds wait) {
    const auto path = filePath();
    if (path.empty()) return;
    // The merged record replaces the one in memory, so an unlock found in the file counts here
    // too. Stations already set up keep their look until ActivateColliders runs again.
    data = ProgressFile(world().system<Storage>(), path).save(data, wait);
}

BoxCollider2D* DataManager::collider(int index) const {
    if (index < 0 || index >= static_cast<int>(gameColliders.size())) return nullptr;
    return gameColliders[static_cast<size_t>(index)];
}

bool DataManager::unlocked(int index) const {
    return index >= 0 && index < static_cast<int>(data.gameUnlocked.size()) &&
           data.gameUnlocked[static_cast<size_t>(index)];
}

bool DataManager::played(int index) const {
    const LevelManager* lm = gameObject().get<LevelManager>();
    return lm && lm->checker && index >= 0 && index < kGameCount && lm->checker->played[static_cast<size_t>(index)];
}

void DataManager::tintPicture(GameObject& station, Color c) {
    GameObject* picture = kPicture.in(&station);
    if (!picture) return;
    for (GameObject* part : picture->children())
        if (auto* r = part->get<SpriteRenderer>()) r->color = c;
    if (auto* r = picture->get<SpriteRenderer>()) r->color = c;
}

void DataManager::ActivateColliders() {
    // The list comes from the scene and may be shorter or longer than kGameCount.
    const int count = std::min(static_cast<int>(gameColliders.size()), kGameCount);
    for (int i = 0; i < count; ++i) {
        BoxCollider2D* c = collider(i);
        if (!c) continue;
        GameObject& station = c->gameObject();
        const bool open = unlocked(i);
        if (open && !played(i)) {
            c->setEnabled(true);
            if (GameObject* marker = kMarker.in(&station)) marker->setActive(true);
        } else if (open) {
            c->setEnabled(false);
        } else {
            if (auto* lock = station.get<Locked>()) lock->setLocked(true);
            // A locked station keeps its collider on as well; the Locked flag and the tint set it
            // apart from an open one.
            c->setEnabled(true);
            tintPicture(station, disabledCOlor);
        }
    }
}

void DataManager::ActivateNextGame(int index) {
    const int n = index + 1;
    // Index 0 opens station 1. The last index, kGameCount - 1, has no successor and stops here.
    if (n < 1 || n >= kGameCount) return;
    if (unlocked(n) || played(n)) return;
    if (data.gameUnlocked.size() < kGameCount) data.gameUnlocked.resize(kGameCount, false);
    data.gameUnlocked[static_cast<size_t>(n)] = true;
    // The record has changed already, so a missing collider skips just the visible part and the
    // unlock is still saved.
    if (BoxCollider2D* c = collider(n)) {
        GameObject& station = c->gameObject();
        c->setEnabled(true);
        if (GameObject* marker = kMarker.in(&station)) marker->setActive(true);
        tintPicture(station, kWhite);
        if (auto* lock = station.get<Locked>()) lock->setLocked(false);
    }
    // Phones end apps without a destruction step: an earned unlock must reach the file now.
    SaveData();
}

}  // namespace aj
