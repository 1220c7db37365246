#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "presentation/mutesounds.h"
#include "scenes/Placements.h"
#include "scenes/UiKit.h"

namespace ws {

void placeSoundSwitch(Scene& scene, SceneObject* parent, float x, float y, int drawOrder) {
    using namespace uikit;
    // The holder stays active while the panels around the button come and go, so the saved
    // choice is restored as the scene opens rather than the first time a panel shows.
    mutesounds& sw = scene.create("mutesounds").add<mutesounds>();
    const Rect rect{x, y, 200.0f, 60.0f};
    Button& toggle =
        button(scene, "onClick", parent, rect, "", drawOrder, sw, &mutesounds::onClick);
    // First launch shows sound on, as the master volume starts full.
    Label& off = label(scene, "muteButton", &toggle.object(), rect, "Sound: off", drawOrder + 1);
    off.object().setActive(false);
    Label& on = label(scene, "enableButton", &toggle.object(), rect, "Sound: on", drawOrder + 1);
    sw.muteButton = &off.object();
    sw.enableButton = &on.object();
}

}  // namespace ws
