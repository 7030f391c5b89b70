#include "platform/web/register_web.h"

#include "platform/app/engine.h"
#include "platform/web/browser_loop.h"

namespace ls {

void registerWeb() {
    // A page cannot block in a loop: it hands each frame to the browser.
    Engine::setFrameLoop(runInBrowser);
}

} // namespace ls
