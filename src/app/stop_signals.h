#pragma once
// SIGINT, SIGTERM and SIGHUP end the game as closing its window does: the main loop sees the
// request, the world shuts down (the progress store saves) and the program exits 0.
namespace aj {

/// Installs the handlers; later signals of these kinds only set the request.
void installStopSignals();
/// True once one of the signals arrived.
bool stopRequested();

}  // namespace aj
