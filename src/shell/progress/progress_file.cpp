/*
 * Reads, merges and writes the progress file so that an unlock on disk isn't lost to a bad read.
 * Every access goes through read, which sorts the file into absent, usable, damaged or not
 * openable, and moves a damaged one aside under a stamped name. load falls back to the first-start
 * record, save merges with the disk before writing, and replace writes without merging. A file
 * marked as kept untouched in Storage is not written by either.
 */
#include "shell/progress/progress_file.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage.h"
#include "shell/flow/stations.h"

namespace aj {

namespace {

/// Nine entries from whatever length the file held; game 0 always open.
Data normalised(const Data& stored) {
    Data d = Data::firstStart();
    for (size_t i = 0; i < d.gameUnlocked.size(); ++i)
        d.gameUnlocked[i] = i < stored.gameUnlocked.size() && stored.gameUnlocked[i];
    // Needed after the loop, which may have copied a locked game 0 from the stored values.
    d.gameUnlocked[0] = true;
    return d;
}

// Fixed width with the largest unit first, so that sorting the names as text sorts them by time.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

// out is set only when the result is Record. The call can change the disk: a file that is too
// large or doesn't decode is renamed before Damaged is returned.
ProgressFile::Found ProgressFile::read(Data& out) {
    if (storage_.isKeptUntouched(file_)) return Found::Unopenable;
    FileRead r = readWholeFile(file_, kMaxFileBytes);
    switch (r.status) {
        case ReadStatus::Missing: return Found::Nothing;
        case ReadStatus::Unreadable:
            if (storage_.keepUntouched(file_))
                log().error("progress: " + file_.string() + " " + r.error +
                            "; playing from the first-start record, and this run will not write over it");
            return Found::Unopenable;
        case ReadStatus::TooLarge: moveAside(r.error); return Found::Damaged;
        case ReadStatus::Ok: break;
    }
    std::string why;
    std::optional<Data> decoded = decodeData(r.bytes, &why);
    if (!decoded) {
        moveAside("does not decode (" + why + ")");
        return Found::Damaged;
    }
    out = normalised(*decoded);
    return Found::Record;
}

void ProgressFile::moveAside(const std::string& why) {
    const std::filesystem::path folder = file_.parent_path();
    const std::string prefix = file_.filename().string() + kAsideMark;
    std::string name = prefix + utcStamp();
    std::error_code ec;
    // If the name is taken, the suffixes -2, -3 and so on are tried, so an earlier kept file isn't
    // overwritten by the rename.
    for (int n = 2; std::filesystem::exists(folder / name, ec); ++n)
        name = prefix + utcStamp() + "-" + std::to_string(n);
    std::filesystem::rename(file_, folder / name, ec);
    if (ec) {
        // It cannot be moved, so it cannot safely be replaced either.
        if (storage_.keepUntouched(file_))
            log().error("progress: " + file_.string() + " " + why + " and cannot be moved aside (" + ec.message() +
                        "); this run will not write over it");
        return;
    }
    log().warning("progress: " + file_.string() + " " + why + "; kept as " + name +
                  ", playing from the first-start record");

    std::vector<std::string> aside;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.starts_with(prefix)) aside.push_back(n);
    }
    // The stamps sort by time; a same-second suffix sorts after its plain stamp.
    std::sort(aside.begin(), aside.end(), std::greater<>());
    // The list is sorted newest first, so skipping the first kKeptAside entries removes only the
    // oldest ones.
    for (size_t i = kKeptAside; i < aside.size(); ++i) std::filesystem::remove(folder / aside[i], ec);
}

Data ProgressFile::load() {
    Data d;
    return read(d) == Found::Record ? d : Data::firstStart();
}

Data ProgressFile::save(const Data& memory) {
    Data merged = normalised(memory);
    Data onDisk;
    const Found found = read(onDisk);
    // The second test isn't redundant: read also returns Damaged when the bad file couldn't be
    // moved and was marked instead, and writing would then destroy it.
    if (found == Found::Unopenable || storage_.isKeptUntouched(file_)) return merged;
    if (found == Found::Record)  // unlocks only ever grow: another copy's newer ones stay
        for (size_t i = 0; i < merged.gameUnlocked.size(); ++i)
            merged.gameUnlocked[i] = merged.gameUnlocked[i] || onDisk.gameUnlocked[i];
    const std::vector<uint8_t> bytes = encodeData(merged);
    // The file holds these very bytes already (a run that ends with nothing new): no rewrite, no
    // wait on the disk.
    if (found == Found::Record && merged == onDisk) {
        // onDisk was normalised, so equal records don't prove equal bytes: a file with another
        // array length or layout compares equal too, and is rewritten in the standard form.
        const FileRead now = readWholeFile(file_, kMaxFileBytes);
        if (now.ok() && now.bytes == bytes) return merged;
    }
    // A failed write is only logged; the caller still gets the merged record and can try again
    // with a later save.
    if (auto err = writeFileAtomically(file_, bytes)) log().error("progress: " + *err);
    return merged;
}

bool ProgressFile::replace(const Data& record) {
    // Unlike save, this doesn't look at the unlocks on disk, so it can lock games again. The
    // result tells the caller whether the file was really replaced.
    if (storage_.isKeptUntouched(file_)) {
        log().error("progress: " + file_.string() +
                    " is kept untouched in this run; the journey was not started again");
        return false;
    }
    if (auto err = writeFileAtomically(file_, encodeData(normalised(record)))) {
        log().error("progress: " + *err);
        return false;
    }
    return true;
}

}  // namespace aj
