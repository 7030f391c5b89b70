/*
 * Checks that EngineContext calls modules in the order they were added, only in the phases their
 * bits name, and that a change to the list counts at once, even in the middle of a phase. The
 * Noting modules of a test share one log, so its order is the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/module.h"

namespace ls::test {
namespace module_phases_test {

// Notes "name:phase" for each call; optionally removes another module when
// run.
struct Noting final : Module {
    Noting(std::string n, unsigned bits, std::vector<std::string>& log)
        : name(std::move(n)), bits(bits), log(log) {}
    void run(FramePhase phase) override {
        // The phase is logged by its enum value, so renumbering FramePhase changes the expected
        // texts: Input is 0, Ui 1, PhysicsStep 2 and Animate 4.
        log.push_back(name + ":" + std::to_string(static_cast<int>(phase)));
        // Changes the list while runModules is still walking it.
        if (removeWhenRun) ctx->removeModule(removeWhenRun);
    }
    unsigned phases() const override { return bits; }
    std::string name;
    unsigned bits;
    // Only a reference, so the test's log must outlive the module.
    std::vector<std::string>& log;
    EngineContext* ctx = nullptr;
    Module* removeWhenRun = nullptr;
};

TEST(ModulePhases, EachModuleIsCalledInItsOwnPhasesInOrder) {
    std::vector<std::string> log;
    EngineContext ctx;
    Noting every("every", ~0u, log);
    Noting animate("animate", phaseBit(FramePhase::Animate), log);
    Noting step("step", phaseBit(FramePhase::PhysicsStep) | phaseBit(FramePhase::Animate), log);
    ctx.addModule(&every);
    ctx.addModule(&animate);
    ctx.addModule(&step);
    ctx.runModules(FramePhase::Input);
    ctx.runModules(FramePhase::PhysicsStep);
    ctx.runModules(FramePhase::Animate);
    // Input reaches only the module with all bits set. The step module has two bits and so shows
    // up in both later phases.
    EXPECT_EQ(log, (std::vector<std::string>{"every:0", "every:2", "step:2", "every:4", "animate:4",
                                             "step:4"}));
}

TEST(ModulePhases, ListChangesTakeEffectAtOnce) {
    std::vector<std::string> log;
    EngineContext ctx;
    Noting a("a", ~0u, log), b("b", ~0u, log), c("c", ~0u, log);
    ctx.addModule(&a);
    ctx.runModules(FramePhase::Ui);
    ctx.addModule(&b);
    ctx.addModule(&c);
    ctx.runModules(FramePhase::Ui);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1", "b:1", "c:1"})) << "added";

    log.clear();
    a.ctx = &ctx;
    // a runs first and takes out b before its turn, so b must be skipped in this same phase and c
    // behind it must still be called.
    a.removeWhenRun = &b;
    ctx.runModules(FramePhase::Ui);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "c:1"})) << "removed while the phase runs";

    log.clear();
    a.removeWhenRun = nullptr;
    // Bypasses removeModule, so runModules must not depend on being told about a change.
    ctx.modules.clear();
    ctx.runModules(FramePhase::Ui);
    EXPECT_TRUE(log.empty()) << "the list emptied directly";
}

} // namespace module_phases_test
} // namespace ls::test
