// gamemanager: the progress store. Owns the meaning of every preference key
// of the game: writes the first-run values, resets them, and gives one
// getter and one setter per key. It keeps nothing in memory, so every
// instance agrees with every other.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"

namespace game {

class gamemanager : public ls::Behaviour {
    LS_COMPONENT(gamemanager)
public:
    // The most recently created instance; reads empty once it is destroyed.
    static ls::Ref<gamemanager> instance;

    // Level design. Only LevelsContenu is read; the others are kept so that
    // scenes may name them. Text labels are objects until the UI lands.
    ls::Ref<ls::GameObject> startpanel, gamePlaypanel, winpanel, losepanel, messagepanel, win, lose,
        effect1, effect2, enemydieEffect, obstacleEffect, wineffect;
    ls::Ref<ls::GameObject> playerCounterGameplay, plauerCounterWin, newbestTxt, goalsizetxt;
    std::vector<ls::Ref<ls::GameObject>> LevelsContenu; // element n: content root of level n
    std::vector<ls::Ref<ls::GameObject>> PlayersList;
    ls::Ref<ls::GameObject> playerNum, enemyNum, enemVsPlayer;
    int sizegoal = 0;

    static void reflect(ls::Reflector<gamemanager>& r);

    void awake() override;
    void update() override;

    int getcoin();
    void setcoin(int nbr);
    // Adds (or takes away) coins; the balance never goes below 0.
    void ChangeCoin(int changeValue);
    int getLevel();
    void setLevel(int nbr);
    int getlive();
    void setlive(int nbr);
    int getskin(int numSkin);
    void setskin(int numSkin, int active);
    int getactivSkin();
    void setactivSkin(int activSkin);
    float getactivePositionX(int num);
    void setactivPosition(int num, float _posX);
    int getcountActive();
    void setcountActive(int nbr);
    int getplayerCounter();
    void setplayerCounter(int nbr);
    int getMenuActive();
    void setMenuActive(int nbr);
    int getpourcentage();
    void setpourcentage(int pourcentage);

    void onstartfirsttime();
    void resetall();
    void LevelToLoad();
    void instantiateLevel();

    // "skin" + 12 is "skin12": the number in decimal, no padding.
    static std::string key(const char* prefix, int n) { return prefix + std::to_string(n); }
    static constexpr int kCharacters = 9; // characters 0…8

private:
    void reloadActiveScene();
};

} // namespace game
