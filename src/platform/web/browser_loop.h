// The browser's side of the run loop: a page cannot block in a loop of its
// own, so each frame is handed to the browser's animation callback.
#pragma once

namespace ls {

class Engine;

// Runs `engine` a frame per browser frame until its run ends, then tells the
// page the exit status (Module.onGameExit). Does not return to the caller:
// it leaves to the browser with a trap the page expects (Module.lsHandedOver).
int runInBrowser(Engine& engine);

} // namespace ls
