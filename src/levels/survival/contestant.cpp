/*
 * Gives the brawl's player and AI components shared helpers that find a contestant's parts by
 * their place or name in its hierarchy. Kicks lower the bar here, but death is declared elsewhere:
 * each component watches its own bar in update and sets the die flag that isDead reads.
 */
#include "levels/survival/contestant.h"

#include <cmath>

#include "core/SoundManager.h"
#include "levels/survival/lvl2playerAi.h"
#include "levels/survival/lvl2playerctr.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace game::contestant {
using namespace ls;

Image* healthImage(const GameObject& g) {
    const Transform& t = g.transform();
    if (t.childCount() < 2) return nullptr;
    const Transform* bar = t.child(1);
    if (bar->childCount() < 2) return nullptr;
    return bar->child(1)->gameObject().getComponent<Image>();
}

bool isDead(const GameObject& g) {
    if (auto* ai = g.getComponent<lvl2playerAi>()) return ai->die;
    if (auto* pc = g.getComponent<lvl2playerctr>()) return pc->die;
    return false;
}

void takeKick(GameObject& victim, float amount, const char* sound) {
    if (Image* bar = healthImage(victim)) bar->setFillAmount(bar->fillAmount() - amount);
    if (Transform* fx = victim.transform().find("HitFx"))
        if (auto* burst = fx->gameObject().getComponent<ParticleSystem>()) {
            fx->gameObject().setActive(true);
            burst->play();
        }
    if (sound) SoundManager::play(sound);
}

void faceTowards(GameObject& self, const GameObject& target) {
    Vec3 d = target.transform().position() - self.transform().position();
    // Closer than 0.001 units on the ground there is no usable direction, so the present facing is
    // kept.
    if (d.x * d.x + d.z * d.z < 1e-6f) return;
    // Yaw is measured from +z toward +x: a target straight along +x gives 90 degrees.
    self.transform().setEulerAngles({0, std::atan2(d.x, d.z) * kRad2Deg, 0});
}

std::string numbered(const char* state, int k) {
    return state + std::to_string(k);
}

} // namespace game::contestant
