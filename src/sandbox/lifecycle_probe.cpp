/*
 * Writes one trace line per lifecycle hook, starting with the label, so that several probes in one
 * scene can be told apart.
 */
#include "sandbox/lifecycle_probe.h"

#include "platform/core/log.h"

namespace sandbox {
using namespace ls;

LS_COMPONENT_TYPE(LifecycleProbe)

void LifecycleProbe::awake() {
    Log::info("sandbox: " + label + " awake");
}
void LifecycleProbe::onEnable() {
    Log::info("sandbox: " + label + " onEnable");
}
void LifecycleProbe::start() {
    Log::info("sandbox: " + label + " start");
}
void LifecycleProbe::update() {
    // Nothing resets the flag, so disabling and enabling the probe logs no second line.
    if (updated_) return;
    updated_ = true;
    Log::info("sandbox: " + label + " first update");
}
void LifecycleProbe::onDisable() {
    Log::info("sandbox: " + label + " onDisable");
}
void LifecycleProbe::onDestroy() {
    Log::info("sandbox: " + label + " onDestroy");
}

} // namespace sandbox
