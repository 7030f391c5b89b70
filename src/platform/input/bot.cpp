#include "platform/input/bot.h"

#include <map>

namespace ls::Bots {
namespace {
std::map<std::string, BotFactory>& registry() {
    static std::map<std::string, BotFactory> r;
    return r;
}
} // namespace

void add(const std::string& sceneName, BotFactory factory) {
    registry()[sceneName] = std::move(factory);
}

std::unique_ptr<Bot> make(const std::string& sceneName, bool playToWin) {
    auto it = registry().find(sceneName);
    return it == registry().end() ? nullptr : it->second(playToWin);
}

} // namespace ls::Bots
