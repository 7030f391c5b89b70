// The needle level, all in one component on the cutting tip: the tip
// follows the finger, outline pieces it touches fall away, an inner piece
// cracks the cookie; every outline piece cut within 30 s wins.
#pragma once

#include "core/Attempt.h"
#include "core/SoundManagerGlass.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/text_mesh.h"

namespace game {

class collisionControl : public ls::Behaviour {
    LS_COMPONENT(collisionControl)
public:
    ls::Ref<SoundManagerGlass> smg;
    ls::Ref<ls::GameObject> shapes; // children: the cookie shapes, hidden
    ls::Ref<ls::GameObject> levelComplete;
    ls::Ref<ls::GameObject> levvelFailed;
    ls::Ref<ls::GameObject> needle;
    int totalobj = 0; // outline pieces still to cut
    bool success = false;
    float t = 0; // seconds left
    ls::Ref<ls::TextMesh> timershow;
    ls::Ref<ls::GameObject> crack;

    static constexpr float kSeconds = 30;
    static constexpr float kPanelDelay = 1; // seconds from the result to its panel

    static void reflect(ls::Reflector<collisionControl>& r);
    void start() override;
    void update() override;
    void onTriggerEnter(ls::Collider& other) override;

    void TapTOplayButton();
    void nextButtoon();
    void RetryButton();
    void HomeButton();

    ls::Routine LevelCompleted();
    ls::Routine GameOver();
    ls::Routine destroyObj(ls::Ref<ls::GameObject> obj);

    // The label for t seconds left: "00:29", "00:05", never below "00:00".
    static std::string label(float t);
    // The shape child shown for a draw from `childCount` children.
    static int pickRange(int childCount);
    // A result has been reached; the carving is over.
    bool over() const { return attempt.settled(); }

    // The one result of the carving: every outline piece, an inner piece or
    // the clock.
    Attempt attempt;

private:
    bool startLeaving(); // false once a scene load has started
    bool leaving_ = false;
};

} // namespace game
