// Autoplay bots: each challenge may register a bot that plays it to a win or
// a loss by feeding the input state only (what a player's fingers would do),
// reading only what a player sees. A run bot plays a whole run instead: it
// is made for the scene the run starts on and keeps playing across loads.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ls {

struct InputState;

class Bot {
public:
    virtual ~Bot() = default;
    // Called at the start of each frame's input phase.
    virtual void drive(InputState& input) = 0;
    // A run bot hears of every scene that becomes active, the first included.
    virtual void sceneActivated(const std::string& sceneName) { (void)sceneName; }
    // A run bot: the rounds of the whole game played so far (a round is
    // over once the run is back where it began), and what came of them.
    virtual int roundsPlayed() const { return 0; }
    virtual std::string summary() const { return {}; }
};

using BotFactory = std::function<std::unique_ptr<Bot>(bool playToWin)>;

namespace Bots {
// Registers the bot of the scene named `sceneName`.
void add(const std::string& sceneName, BotFactory factory);
// The bot for a scene, or null when it has none.
std::unique_ptr<Bot> make(const std::string& sceneName, bool playToWin);

// Registers the bot of a run that starts on the scene named `sceneName`; a
// run that starts anywhere else keeps to the scene bots above.
void addRun(const std::string& sceneName, BotFactory factory);
std::unique_ptr<Bot> makeRun(const std::string& sceneName, bool playToWin);

// The reaction time the bots' actions reach the screen after (0 at their own
// pace): a bot that times a moving target leads it by this much.
double reactionSeconds();
void setReactionSeconds(double seconds);
} // namespace Bots

} // namespace ls
