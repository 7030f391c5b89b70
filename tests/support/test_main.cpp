// Every test program's main: composes what the program tests from the same
// lists the game's main calls (the engine's; the game's too unless the
// program tests the engine alone), then runs the tests.
#include <gtest/gtest.h>

#include "platform/app/register_engine.h"
#if LS_TEST_WITH_GAME
#include "core/register_game.h"
#endif

int main(int argc, char** argv) {
    ls::registerEngine();
#if LS_TEST_WITH_GAME
    game::registerGame();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
