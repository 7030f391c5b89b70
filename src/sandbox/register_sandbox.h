// The engine showcase's components: the game registers them, and the
// engine's own tests whose scenes name them.
#pragma once

namespace sandbox {

void registerSandbox();

} // namespace sandbox
