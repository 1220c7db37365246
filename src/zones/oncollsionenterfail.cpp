#include "zones/oncollsionenterfail.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "flow/Gamemanagermain.h"
#include "shared/Tags.h"

namespace ws {

void oncollsionenterfail::onTriggerEnter(Collider& other) {
    if (other.object().tag() != tags::kEnemy || isadshow ||
        !Gamemanagermain::Instance()->decidesOutcomes()) {
        return;
    }
    Gamemanagermain::Instance()->onlevelfail();
    // Starts after the failure has muted the game, so it is heard only once the sound returns.
    planesource->clip = planeairportnear;
    planesource->play();
    isadshow = true;
}

void oncollsionenterfail::reflect(Reflect<oncollsionenterfail>& r) {
    r.field("planeairportnear", &oncollsionenterfail::planeairportnear);
    r.field("planesource", &oncollsionenterfail::planesource);
    r.field("isadshow", &oncollsionenterfail::isadshow);
}

}  // namespace ws
