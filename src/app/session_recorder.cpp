/*
 * Turns a running world into a record that can be replayed. begin() captures the starting state
 * and hooks the pointer's listener, add() passes events to the writer, and afterStep() adds the
 * digests and watches the caps. endFrame_ is the switch they share: once it is set, add() drops
 * what arrives, and the frame and digest taken with it are the ones finish() writes. Ending takes
 * two steps, endHere() while the world can still be digested and finish() when its files are
 * final.
 */
#include "app/session_recorder.h"

#include <cmath>
#include <ctime>

#include "app/session_tape.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage.h"
#include "shell/session/session_save.h"

namespace aj {

namespace {
/// Room kept below the cap for the events of the frame that fills it and the end.
constexpr size_t kEndRoom = 4096;

std::string replayFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char b[64];
    std::strftime(b, sizeof b, "session-%Y%m%d-%H%M%S.replay", &t);
    return b;
}
}  // namespace

bool SessionRecorder::begin(const RecorderDef& def) {
    World& world = world_;
    def_ = def;
    RecordStart s;
    s.seed = world.def().seed;
    s.width = static_cast<int>(world.pointer().screenSize().x);
    s.height = static_cast<int>(world.pointer().screenSize().y);
    s.scene = world.currentScene();
    s.tapToCarry = def.tapToCarryRun;
    s.shortRounds = def.shortRoundsRun;
    // Seconds become whole milliseconds, rounded: 12.3456 s is kept as 12346.
    s.wallClockMs = std::llround(world.def().wallClockStart * 1000.0);
    s.files = sessionFiles(world.system<Storage>().dataDir());
    writer_ = std::make_unique<RecordWriter>(s, def.file, def.capBytes);
    // A writer without an open file is a failure only when a path was given; an empty path asks
    // for a record in memory.
    if (!def.file.empty() && !writer_->fileOpen()) return false;
    // The listener holds this, so it has to be cleared before the recorder goes; endHere() and the
    // destructor both do so.
    world.pointer().setListener([this](Pointer::Feed kind, Vec2 at) {
        add(pointerEvent(world_.time().frame, kind, at, world_.pointer().screenSize()));
    });
    return true;
}

SessionRecorder::~SessionRecorder() {
    if (writer_) world_.pointer().setListener({});
}

void SessionRecorder::add(const RecordEvent& e) {
    if (writer_ && !endFrame_) writer_->add(e);
}

void SessionRecorder::afterStep() {
    if (!writer_) return;
    const long long frame = world_.time().frame;
    if (!endFrame_) {
        if (frame % kDigestEvery == 0) {
            RecordEvent d;
            d.frame = frame;
            d.kind = RecordEvent::Kind::Digest;
            d.digest = worldDigest(world_);
            writer_->add(d);
            writer_->flush();
        }
        // stop() sets endFrame_, which closes this block for good, so the reason is logged once.
        // When both caps are reached together, the frame cap is the one named.
        if (frame >= def_.capFrames) stop("it holds as many frames as a record may");
        else if (writer_->room() < kEndRoom) stop("it holds as many bytes as a record may");
    }
    // Stands outside the block above so that a full record can still be saved as a copy.
    if (auto* save = world_.findSystem<SessionSave>(); save && save->takeRequest()) saveCopy();
}

void SessionRecorder::stop(const char* why) {
    endFrame_ = world_.time().frame;
    endDigest_ = worldDigest(world_);
    log().info(std::string("the session record stops at frame ") + std::to_string(*endFrame_) + ": " + why);
}

void SessionRecorder::focus(bool gained) {
    RecordEvent e;
    e.frame = world_.time().frame;
    e.kind = RecordEvent::Kind::Focus;
    // x carries the flag: 1 for gained, 0 for lost.
    e.x = gained;
    add(e);
}

void SessionRecorder::quit() {
    RecordEvent e;
    e.frame = world_.time().frame;
    e.kind = RecordEvent::Kind::Quit;
    add(e);
}

void SessionRecorder::endHere() {
    if (!writer_) return;
    world_.pointer().setListener({});
    // A record that stopped at a cap keeps the frame and digest stop() took. For the same reason
    // finish() may call this again after the world has shut down without moving the end.
    if (!endFrame_) {
        endFrame_ = world_.time().frame;
        endDigest_ = worldDigest(world_);
    }
}

void SessionRecorder::finish() {
    if (!writer_) return;
    endHere();
    std::vector<RecordedFile> left;
    for (RecordedFile& f : sessionFiles(world_.system<Storage>().dataDir()))
        if (f.name != "settings.txt") left.push_back(std::move(f));
    writer_->finish(*endFrame_, endDigest_, left);
}

void SessionRecorder::saveCopy() {
    SessionSave& save = world_.system<SessionSave>();
    const auto& dir = world_.system<Storage>().dataDir();
    if (dir.empty()) return save.answer("Nothing was saved: this run keeps no files.");
    // A stopped record's copy ends at the frame and digest where it stopped; a running one gets
    // the present frame and a fresh digest, and goes on recording.
    const long long frame = endFrame_.value_or(world_.time().frame);
    const std::string text = writer_->endedCopy(frame, endFrame_ ? endDigest_ : worldDigest(world_));
    const auto file = dir / replayFileName();
    if (auto err = writeFileAtomically(file, std::vector<unsigned char>(text.begin(), text.end()))) {
        log().error("cannot save the session's replay: " + *err);
        return save.answer("It could not be saved: " + *err);
    }
    log().info("saved the session so far (" + std::to_string(frame) + " frames) as " + file.string());
    save.answer("Saved in " + file.string());
}

}  // namespace aj
