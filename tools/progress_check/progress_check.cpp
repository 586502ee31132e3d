// Prints how many stations a progress file unlocks, or fails when it does not decode: the soak
// run's view of GamePrefs.dat after each kill.
//   aj_progress_check FILE
#include <cstdio>

#include "platform/storage/atomic_file.h"
#include "shell/progress/data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const aj::FileRead read = aj::readWholeFile(argv[1], 64 * 1024);
    if (!read.ok()) {
        std::fprintf(stderr, "%s %s\n", argv[1], read.error.c_str());
        return 1;
    }
    std::string why;
    const auto data = aj::decodeData(read.bytes, &why);
    if (!data) {
        std::fprintf(stderr, "%s does not decode: %s\n", argv[1], why.c_str());
        return 1;
    }
    int unlocked = 0;
    for (bool u : data->gameUnlocked) unlocked += u;
    std::printf("%d\n", unlocked);
    return 0;
}
