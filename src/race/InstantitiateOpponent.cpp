/*
 * Puts an opponent's car on the strip when the component is created. A time trial ghost, if there
 * is one, decides the car and ends the work early; otherwise a random draw and the player's level
 * pick a template, and a second draw picks its paint. Both paths record the template, its name and
 * its colour in the component. The casual path changes the template before cloning it, while the
 * ghost path changes only the clone.
 */
#include "race/InstantitiateOpponent.h"

#include <cmath>

#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "race/RaceRecording.h"
#include "vehicle/Car.h"

namespace {

// Models by band of the player's car level; a band lists one model per draw.
constexpr std::string_view kBelow2[] = {"Ford_gran_torino_1974", "Ford_crown_victoria_lx_1998",
                                        "Nissan_GTR_R32", "BMW_E30"};
// A repeated name raises that model's odds: draws 2 and 3 both give Nissan_GTR_R34, so it comes up
// half the time.
constexpr std::string_view kFrom2[] = {"shelby_gt500_1967", "Toyota_Supra_Mk4", "Nissan_GTR_R34",
                                       "Nissan_GTR_R34"};
constexpr std::string_view kFrom3[] = {"Ford_Mustang_GT350", "Ford_Mustang_GT350", "Dodge_Challenger",
                                       "Dodge_Challenger"};
constexpr std::string_view kFrom4[] = {"Aston_Martin_One", "Chevrolet_Corvette_C7", "Nissan_GTR_R35",
                                       "Ferrari_458_Italia", "Lamborghini_Aventador_Sport"};
constexpr std::string_view kFrom5[] = {"Bugatti_Chiron", "Koenigsegg_Agera_One1", "Bugatti_Chiron",
                                       "Koenigsegg_Agera_One1"};

constexpr host::Vec3 kOpponentStart{-9.0f, 0.0f, 0.0f};

// A draw outside the band falls back to its first model, so the array is never read out of bounds.
template <size_t N> std::string_view pick(const std::string_view (&band)[N], int draw) {
    return band[draw >= 0 && size_t(draw) < N ? size_t(draw) : 0];
}

} // namespace

std::string_view InstantitiateOpponent::ChooseTemplate(float level, int& draw, host::Random& rnd) {
    if (!(level >= 2.0f)) return pick(kBelow2, draw); // also a level that is not a number
    if (level < 3.0f) return pick(kFrom2, draw);
    if (level < 4.0f) return pick(kFrom3, draw);
    if (level < 5.0f) {
        // This band has five models but the caller draws only 0 to 3, so without a new draw index
        // 4 could not come up. The result goes back through the reference, which keeps
        // randomNumber in step with the model chosen.
        draw = rnd.range(0, 5);
        return pick(kFrom4, draw);
    }
    // 5 to below 7; the profile holds no higher level, and one would meet the top band too.
    return pick(kFrom5, draw);
}

std::shared_ptr<host::Material> InstantitiateOpponent::MaterialFor(int color) const {
    switch (color) {
    case 0:
        return materialBlue;
    case 1:
        return materialRed;
    case 2:
        return materialWhite;
    case 3:
        return materialGrey;
    case 4:
        return materialBlack;
    case 5:
        return materialOrange;
    default:
        return nullptr;
    }
}

void InstantitiateOpponent::PlaceOpponent(Car& templ, const std::shared_ptr<host::Material>& paint) {
    templ.gameObject().tag = "Enemy";
    templ.DisableCamera();
    // With no paint the body keeps the materials the template already has.
    if (paint)
        for (auto& r : templ.bodyMesh)
            if (host::MeshRenderer* m = r.get()) m->setMaterial(paint);
    // Cloning comes last because the clone takes the tag, camera state and paint from the template
    // as it stands now.
    templ.host().instantiate(templ.gameObject(), kOpponentStart, host::Quat::identity());
}

namespace {
void dressAsGhost(host::GameObject& o, const std::shared_ptr<host::Material>& m) {
    if (auto* r = o.getComponent<host::MeshRenderer>()) {
        r->setMaterial(m);
        r->castShadow = false;
    }
    // Goes down through all descendants, so parts nested at any depth get the material and stop
    // casting shadows.
    for (host::Transform* t : o.transform().children()) dressAsGhost(t->gameObject(), m);
}
} // namespace

void InstantitiateOpponent::onCreate() {
    host::Host& h = host();
    if (const RaceRecording* ghost = RaceRecording::timeTrialGhost.get()) {
        // A time trial: the best run's car, see-through, in the opponent's lane. It is
        // dressed as a clone so the template (perhaps the player's own car's) stays as it was.
        host::GameObject* t = h.loadTemplate(ghost->player.car);
        // Leaves before any field is set, so templateName stays as it was when no ghost could be
        // placed.
        if (!t || !t->getComponent<Car>()) {
            h.log().write("RACE: no ghost car template '" + ghost->player.car + "'");
            return;
        }
        car = t->getComponent<Car>();
        templateName = ghost->player.car;
        carColor = ghost->player.paint;
        host::GameObject& clone = h.instantiate(*t, kOpponentStart, host::Quat::identity());
        clone.tag = "Enemy";
        if (Car* c = clone.getComponent<Car>()) c->DisableCamera();
        if (materialGhost) dressAsGhost(clone, materialGhost);
        return;
    }
    randomNumber = h.random().range(0, 4);
    playerCarLevel = h.profile().readFloat(ProfileKeys::playerCarLevel, 0.0f);
    const std::string_view name = ChooseTemplate(playerCarLevel, randomNumber, h.random());
    host::GameObject* t = h.loadTemplate(name);
    // A failed load clears the shared `car` reference too, so it does not keep pointing at an
    // earlier opponent's template.
    car = t ? t->getComponent<Car>() : nullptr;
    Car* templ = car.get();
    if (!templ) {
        h.log().write("RACE: no opponent car template '" + std::string(name) + "'");
        return;
    }
    // Drawn only once the template is known to exist. At level 4.5 the generator is therefore used
    // three times: first model draw, replacement draw, colour.
    carColor = h.random().range(0, 6);
    templateName = std::string(name);
    PlaceOpponent(*templ, MaterialFor(carColor));
}
