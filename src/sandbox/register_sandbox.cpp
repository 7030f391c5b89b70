/*
 * Registers the sandbox component types, so that scenes naming them can be loaded.
 */
#include "sandbox/register_sandbox.h"

#include "sandbox/lifecycle_probe.h"
#include "sandbox/sandbox_director.h"

namespace sandbox {

void registerSandbox() {
    ls::registerComponent<LifecycleProbe>();
    ls::registerComponent<SandboxDirector>();
}

} // namespace sandbox
