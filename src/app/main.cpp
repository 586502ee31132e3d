/*
 * Settles the exit code: 2 for a command line that is refused, 0 for help or the version,
 * otherwise whatever the game run returns.
 */
#include <cstdio>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = aj::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "airport-journey: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(aj::helpText(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("airport-journey " AJ_VERSION);
        return 0;
    }
    return aj::runGame(*options, argv[0]);
}
