// Logs its hooks, so a headless run shows the lifecycle in the trace.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace sandbox {

class LifecycleProbe : public ls::Behaviour {
    LS_COMPONENT(LifecycleProbe)
public:
    std::string label = "probe";
    static void reflect(ls::Reflector<LifecycleProbe>& r) {
        r.field("label", &LifecycleProbe::label);
    }

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool updated_ = false;
};

} // namespace sandbox
