// The player's contestant at the throw line: wears the number typed in the
// menu, cheers when a marble finds the hole, drops when the play is lost.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "platform/render/text_mesh.h"

namespace game {

class lvl5marbleinstant;

class MarbleContestant : public ls::Behaviour {
    LS_COMPONENT(MarbleContestant)
public:
    std::string winState = "happy";
    std::string loseState = "die1";
    ls::Ref<ls::TextMesh> playerNumber;
    static void reflect(ls::Reflector<MarbleContestant>& r);

    void start() override;
    void update() override;

private:
    ls::Ref<lvl5marbleinstant> launch_;
    bool reacted_ = false;
};

} // namespace game
