// A behaviour that records its hooks into a shared log, for order tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace ls::test {

// Returns the log itself and not a copy, so a test can clear it; Recorder only ever appends.
std::vector<std::string>& hookLog();

class Recorder : public Behaviour {
    LS_COMPONENT(Recorder)
public:
    // Read when a hook runs, so hooks that come before a test sets it are logged under "r".
    std::string label = "r";
    // These references give the copy tests single, component and list fields to remap.
    Ref<GameObject> other;
    Ref<Recorder> otherRecorder;
    std::vector<Ref<GameObject>> list;
    // The names given here are the keys that scene JSON uses.
    static void reflect(Reflector<Recorder>& r) {
        r.field("label", &Recorder::label);
        r.field("other", &Recorder::other);
        r.field("otherRecorder", &Recorder::otherRecorder);
        r.field("list", &Recorder::list);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) { hookLog().push_back(label + "." + hook); }
};

} // namespace ls::test
