/*
 * Reconciles three holders of the unlocks: the record in memory, the file, and bytes held back
 * from saves that did not get through. Loading and saving ask target() where to write, take a
 * SaveLock there and then let read() judge the file, which sets a damaged one aside before it is
 * replaced. Once storage_ marks the path as kept untouched, target() refuses it and the run plays
 * on from memory. Merging can only open stations; replace() skips it.
 */
#include "shell/progress/progress_file.h"

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/storage.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

/// Nine entries from whatever length the file held; game 0 always open.
Data normalised(const Data& stored) {
    Data d = Data::firstStart();
    // A stored list of 3 open flags gives entries 0 to 2 open and the rest locked.
    for (size_t i = 0; i < d.gameUnlocked.size(); ++i)
        d.gameUnlocked[i] = i < stored.gameUnlocked.size() && stored.gameUnlocked[i];
    d.gameUnlocked[0] = true;
    return d;
}

int stationsOpen(const Data& d) {
    int n = 0;
    for (bool u : d.gameUnlocked) n += u;
    return n;
}

}  // namespace

std::optional<std::filesystem::path> ProgressFile::target() {
    if (storage_.isKeptUntouched(file_)) return std::nullopt;
    std::string refusal;
    auto at = replacementTarget(file_, refusal);
    if (!at && storage_.keepUntouched(file_))
        log().error("progress: " + loggable(file_) + " " + refusal + "; this run will not write through it");
    return at;
}

// Fills out for Record and Recovered, and bytes for Record alone, so callers must look at the
// result first.
ProgressFile::Found ProgressFile::read(const std::filesystem::path& at, Data& out, bool mayRepair,
                                       std::vector<uint8_t>* bytes) {
    if (storage_.isKeptUntouched(file_)) return Found::Unopenable;
    FileRead r = readWholeFile(at, kMaxFileBytes);
    std::string why = r.error;
    switch (r.status) {
        case ReadStatus::Missing: return Found::Nothing;
        case ReadStatus::Unreadable:
            if (mayRepair && storage_.keepUntouched(file_))
                log().error("progress: " + loggable(file_) + " " + r.error +
                            "; playing from the first-start record, and this run will not write over it");
            return Found::Unopenable;
        // Goes on as a damaged file, with the read error as the reason.
        case ReadStatus::TooLarge: break;
        case ReadStatus::Ok: {
            std::optional<Data> decoded = decodeData(r.bytes, &why);
            if (decoded) {
                out = normalised(*decoded);
                if (bytes) *bytes = std::move(r.bytes);
                return Found::Record;
            }
            why = "does not decode (" + why + ")";
            break;
        }
    }
    const std::optional<Data> salvaged = r.ok() ? salvageData(r.bytes) : std::nullopt;
    // An empty flag list holds no progress, so it counts as nothing recovered.
    const bool recovered = salvaged && !salvaged->gameUnlocked.empty();
    // Without leave to repair, the result is reported but the file is neither moved nor logged
    // about.
    if (!mayRepair) return recovered ? (out = normalised(*salvaged), Found::Recovered) : Found::Damaged;
    // A salvaged record is written back over the file next: the damaged bytes stay in a copy.
    const SetAside aside = setAside(at, recovered);
    if (!aside.name) {
        // It cannot be kept, so it cannot safely be replaced either.
        if (storage_.keepUntouched(file_))
            log().error("progress: " + loggable(file_) + " " + why + " and cannot be moved aside (" + aside.error +
                        "); this run will not write over it");
        return Found::Unopenable;
    }
    if (!recovered) {
        log().warning("progress: " + loggable(file_) + " " + why + "; kept as " + *aside.name +
                      ", playing from the first-start record");
        return Found::Damaged;
    }
    out = normalised(*salvaged);
    log().warning("progress: " + loggable(file_) + " " + why + "; kept as " + *aside.name + ", playing from the " +
                  std::to_string(stationsOpen(out)) + " open station(s) it still holds");
    return Found::Recovered;
}

bool ProgressFile::write(const std::filesystem::path& at, const Data& record) {
    if (auto err = writeFileAtomically(at, encodeData(record))) {
        storage_.saves().failed("progress not saved: " + *err);
        return false;
    }
    storage_.saves().succeeded();
    // The file is up to date now. Held bytes left behind would be merged in by load(), reopening
    // stations that replace() had just closed.
    storage_.dropUnsaved(file_);
    return true;
}

// Unlocks a save of this run could not write still count: the map opens with them.
Data ProgressFile::load() {
    Data d = loadStored();
    if (const std::vector<uint8_t>* held = storage_.unsaved(file_))
        if (const std::optional<Data> unsaved = decodeData(*held))
            for (size_t i = 0; i < d.gameUnlocked.size() && i < unsaved->gameUnlocked.size(); ++i)
                d.gameUnlocked[i] = d.gameUnlocked[i] || unsaved->gameUnlocked[i];
    return d;
}

Data ProgressFile::loadStored() {
    Data d;
    const std::optional<std::filesystem::path> at = target();
    if (!at) {  // read through the link all the same: only writing is refused
        return read(file_, d, false) == Found::Record ? d : Data::firstStart();
    }
    // Held until the function returns, so the read and the write back fall under one lock.
    const SaveLock lock(*at, SaveLock::kWait);
    // Without the lock the file is only looked at; flags that can be salvaged are still used for
    // this run.
    switch (read(*at, d, lock.mayWrite())) {
        case Found::Record: return d;
        case Found::Recovered:
            if (lock.mayWrite()) write(*at, d);
            return d;
        default: return Data::firstStart();
    }
}

Data ProgressFile::save(const Data& memory, std::chrono::milliseconds wait) {
    Data merged = normalised(memory);
    const std::optional<std::filesystem::path> at = target();
    if (!at) return merged;
    const SaveLock lock(*at, wait);
    if (!lock.mayWrite()) {
        log().warning("progress: another running copy is saving; this run's record is saved with its next save");
        storage_.holdUnsaved(file_, encodeData(merged));  // the map may close before that next save
        return merged;
    }
    // The file is read again at every save, because another copy may have changed it since load().
    Data onDisk;
    std::vector<uint8_t> onDiskBytes;
    const Found found = read(*at, onDisk, true, &onDiskBytes);
    if (found == Found::Unopenable || storage_.isKeptUntouched(file_)) return merged;
    if (found == Found::Record || found == Found::Recovered)  // unlocks only ever grow: another copy's stay
        for (size_t i = 0; i < merged.gameUnlocked.size(); ++i)
            merged.gameUnlocked[i] = merged.gameUnlocked[i] || onDisk.gameUnlocked[i];
    const std::vector<uint8_t> bytes = encodeData(merged);
    // The file holds these very bytes already (a run that ends with nothing new): no rewrite, no
    // wait on the disk.
    if (found == Found::Record && onDiskBytes == bytes) return merged;
    // A failed write keeps the bytes for load() to merge in later.
    if (!write(*at, merged)) storage_.holdUnsaved(file_, bytes);
    return merged;
}

bool ProgressFile::replace(const Data& record) {
    const std::optional<std::filesystem::path> at = target();
    if (!at) {
        log().error("progress: " + loggable(file_) +
                    " is kept untouched in this run; the journey was not started again");
        return false;
    }
    const SaveLock lock(*at, SaveLock::kLastWait);
    if (!lock.mayWrite()) {
        log().error("progress: another running copy kept its save going; the journey was not started again");
        return false;
    }
    // Writes without reading or merging first, since a merge would bring back the stations this
    // record closes. Game 0 stays open through normalised().
    return write(*at, normalised(record));
}

}  // namespace aj
