/*
 * Keeps two separate tables of bot factories by scene name, one for single scenes and one for
 * whole runs, and calls the matching factory when a bot is asked for. A single reaction time sits
 * beside them, shared by whoever reads it.
 */
#include "platform/input/bot.h"

#include <map>

namespace ls::Bots {
namespace {
using Registry = std::map<std::string, BotFactory>;
Registry& sceneBots() {
    // Built on first call, so a registration made during static initialisation finds it ready.
    static Registry r;
    return r;
}
Registry& runBots() {
    static Registry r;
    return r;
}
std::unique_ptr<Bot> makeFrom(const Registry& r, const std::string& sceneName, bool playToWin) {
    auto it = r.find(sceneName);
    return it == r.end() ? nullptr : it->second(playToWin);
}
double reaction = 0;
} // namespace

double reactionSeconds() { return reaction; }
void setReactionSeconds(double seconds) { reaction = seconds; }

void add(const std::string& sceneName, BotFactory factory) {
    // Registering a name again replaces its earlier factory.
    sceneBots()[sceneName] = std::move(factory);
}

std::unique_ptr<Bot> make(const std::string& sceneName, bool playToWin) {
    return makeFrom(sceneBots(), sceneName, playToWin);
}

void addRun(const std::string& sceneName, BotFactory factory) {
    runBots()[sceneName] = std::move(factory);
}

std::unique_ptr<Bot> makeRun(const std::string& sceneName, bool playToWin) {
    return makeFrom(runBots(), sceneName, playToWin);
}

} // namespace ls::Bots
