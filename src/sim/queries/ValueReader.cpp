/*
 * Turns one parsed value path into a Reading, which holds either the value as text or the reason
 * there is none. read() answers engine-wide kinds itself, passes component fields, throttle,
 * sound, ads and HUD to their own methods, and lets the remaining kinds drop out of its switch to
 * a named scene object and readObject(). Named objects and components are found through the slots
 * objects_ and components_, each keeping the candidates of one name while the scene's version and
 * the references hold. The slots are mutable, so even these const reads change state. A returned
 * Reading carries text, not pointers into the scene.
 */
#include "sim/queries/ValueReader.h"
#include "presentation/LevelRecord.h"

#include "engine/ads/AdService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Authoring.h"
#include "engine/core/FieldText.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "presentation/hud/FlightHud.h"
#include "scenes/GameSession.h"
#include "sim/queries/SceneQueries.h"

namespace ws::sim {

namespace {

using fieldtext::number;

std::string boolText(bool b) {
    return b ? "true" : "false";
}

// Also serves when no scene is loaded at all, as readSound() comes here with a null object in both
// cases.
Reading noObject(const std::string& name, const Engine& engine) {
    return Reading::missing("no object \"" + name + "\" in scene \"" + engine.sceneName() + "\"");
}

Reading lacking(const SceneObject& object, std::string_view className) {
    std::string why = "\"";
    why += object.path();
    why += "\" has no ";
    why += className;
    return Reading::missing(std::move(why));
}

// Takes the name from T itself, so the message names the very class that get<T>() looked for.
template <class T>
Reading lacking(const SceneObject& object) {
    return lacking(object, T::kClassName);
}

}  // namespace

Reading ValueReader::read(const ValuePath& path) const {
    Engine& engine = session_.engine();
    switch (path.kind) {
        case PathKind::Scene:
            return Reading::of(engine.sceneName());
        case PathKind::TimeScale:
            return Reading::of(number(engine.clock().timeScale()));
        case PathKind::Volume:
            return Reading::of(number(engine.masterVolume()));
        case PathKind::ScreenAwake:
            return Reading::of(boolText(engine.device().screenAwake()));
        case PathKind::Quit:
            return Reading::of(boolText(engine.device().quitRequested()));
        case PathKind::Frame:
            return Reading::of(std::to_string(engine.frameCount()));
        case PathKind::GameTime:
            return Reading::of(number(engine.clock().gameTime()));
        case PathKind::RealTime:
            return Reading::of(number(engine.clock().realTime()));
        // A preference that isn't stored gives the value "absent" rather than a missing reading,
        // so a script can test for it. After the int check the value must be a string, since
        // std::get throws std::bad_variant_access on any other alternative.
        case PathKind::Pref: {
            const auto value = engine.prefs().find(path.member);
            if (!value) {
                return Reading::of("absent");
            }
            if (const int* i = std::get_if<int>(&*value)) {
                return Reading::of(std::to_string(*i));
            }
            return Reading::of(std::get<std::string>(*value));
        }
        // The member is a word, a dot and a level number: for "stars.3" the dot is at 5, substr(6)
        // is "3" and level becomes 3. std::stoi throws when no number stands there, so the path
        // has to be well formed by now. Any word not starting with "stars" reads the best result,
        // which is "none" until there is one.
        case PathKind::Progress: {
            const std::size_t dot = path.member.find('.');
            const int level = std::stoi(path.member.substr(dot + 1));
            const LevelRecord::Earned e = LevelRecord::read(engine.prefs(), level);
            if (path.member.starts_with("stars")) {
                return Reading::of(std::to_string(e.stars));
            }
            return e.best ? Reading::of(number(*e.best)) : Reading::of("none");
        }
        case PathKind::ComponentField:
            return readComponentField(path);
        case PathKind::Throttle:
        case PathKind::ThrottleEnabled:
            return readThrottle(path);
        case PathKind::SoundPlays:
        case PathKind::SoundClip:
            return readSound(path);
        case PathKind::SoundOutputVolume:
            // What the audio output was last told, which is what a player hears.
            return Reading::of(number(session_.audio().volume()));
        case PathKind::AdsVideos:
        case PathKind::AdsInterstitials:
        case PathKind::AdsBanners:
        case PathKind::AdsGameCentre:
        case PathKind::AdsRefused:
        case PathKind::AdsToast:
            return readAds(path);
        case PathKind::LogLast:
            return Reading::of(engine.log().last());
        case PathKind::LogCount:
            return Reading::of(std::to_string(engine.log().count(path.member)));
        case PathKind::Hud:
            return readHud(path);
        // The kinds not listed above all name a scene object, so they leave the switch and share
        // the scene check and lookup below. A new kind that needs no object has to get its own
        // case, or it ends up there too.
        default:
            break;
    }
    if (!engine.hasScene()) {
        return Reading::missing("no scene is loaded");
    }
    const SceneObject* object = objectNamed(engine.scene(), path.object);
    if (!object) {
        return noObject(path.object, engine);
    }
    return readObject(path, *object);
}

namespace {

// This pair of overloads lets Found<T> ask for the owning object in the same way whether T is an
// object or a component.
SceneObject& objectOf(SceneObject& object) {
    return object;
}

SceneObject& objectOf(Component& component) {
    return component.object();
}

}  // namespace

// Checks the cheap conditions first, then rebuilds `now` from the references. An empty candidate
// list never holds, so a name that was not found is searched for again at the next read. After
// false, `now` may be stale or part filled; the caller has to run the search, which replaces it,
// before using it.
template <class T>
bool ValueReader::Found<T>::holds(const Scene& scene, std::string_view wanted) {
    if (version != scene.version() || name != wanted || candidates.empty()) {
        return false;
    }
    // Live objects on this very scene mean the scene is the one they were found in.
    now.clear();
    // One candidate that is gone or sits in another scene discards the whole list, since the
    // remaining ones may no longer be all that the name stands for.
    for (const Ref<T>& ref : candidates) {
        T* candidate = ref.get();
        if (!candidate || &objectOf(*candidate).scene() != &scene) {
            return false;
        }
        now.push_back(candidate);
    }
    return true;
}

// Stores what the search just put into `now`, together with the name and scene version it is good
// for. When nothing was found the slot stays untouched: after "Gate" was found, a failed read of
// "Gat" leaves the candidates of "Gate" in place, and the next read of "Gate" can still use them.
template <class T>
void ValueReader::Found<T>::keep(const Scene& scene, std::string_view wanted) {
    if (now.empty()) {
        return;  // nothing found is asked after again
    }
    name.assign(wanted);
    candidates.assign(now.begin(), now.end());
    version = scene.version();
}

// Either branch leaves the full candidate list in `now`: holds() refills it from the slot, or the
// search does and keep() saves it. The pick comes after both because objects can be switched on or
// off without the list changing. There is one slot, so reading two names in turn searches the
// scene each time.
const SceneObject* ValueReader::objectNamed(const Scene& scene, std::string_view path) const {
    if (!objects_.holds(scene, path)) {
        SceneQueries::objects(scene, path, objects_.now);
        objects_.keep(scene, path);
    }
    return SceneQueries::pickObject(objects_.now, path);
}

// Works like objectNamed() but on a slot of its own, so object reads in between don't push out the
// component candidates.
const Component* ValueReader::componentNamed(const Scene& scene, std::string_view className) const {
    if (!components_.holds(scene, className)) {
        SceneQueries::components(scene, className, components_.now);
        components_.keep(scene, className);
    }
    return SceneQueries::pickComponent(components_.now, className);
}

// Kinds tied to one fixed component class return from the switch, either with the value or with a
// reading that says which class the object lacks. Kinds that name their component in the path go
// on to the lookup after it.
Reading ValueReader::readObject(const ValuePath& path, const SceneObject& object) const {
    switch (path.kind) {
        case PathKind::ObjectActive:
            return Reading::of(boolText(object.activeSelf()));
        case PathKind::ObjectVisible:
            return Reading::of(boolText(object.activeInHierarchy()));
        case PathKind::ObjectPosition:
            return Reading::of(fieldtext::of(object.transform().position()));
        case PathKind::ObjectText:
            if (const auto* label = object.get<Label>()) {
                return Reading::of(label->text);
            }
            return lacking<Label>(object);
        case PathKind::ObjectValue:
            if (const auto* bar = object.get<ScrollBar>()) {
                return Reading::of(number(bar->value()));
            }
            return lacking<ScrollBar>(object);
        case PathKind::ObjectIntensity:
            if (const auto* light = object.get<Light>()) {
                return Reading::of(number(light->intensity));
            }
            return lacking<Light>(object);
        case PathKind::ObjectColor:
            if (const auto* sprite = object.get<SpriteRenderer>()) {
                return Reading::of(fieldtext::of(sprite->color));
            }
            return lacking<SpriteRenderer>(object);
        // Both kinds need the same renderer and material, so they share the lookup and differ only
        // in which of the two vectors is turned into text.
        case PathKind::ObjectOffset:
        case PathKind::ObjectTiling:
            if (const auto* mesh = object.get<MeshRenderer>()) {
                const Material& m = mesh->sharedMaterial();
                return Reading::of(fieldtext::of(
                    path.kind == PathKind::ObjectOffset ? m.textureOffset() : m.textureScale()));
            }
            return lacking<MeshRenderer>(object);
        case PathKind::ObjectDepthMode:
            if (const auto* camera = object.get<Camera>()) {
                return Reading::of(std::to_string(camera->depthTextureMode));
            }
            return lacking<Camera>(object);
        default:
            break;
    }
    const Component* component = SceneQueries::componentOn(object, path.component);
    if (!component) {
        return lacking(object, path.component);
    }
    // The enabled flag belongs to every component and is not looked up as a field, so it is
    // answered before path.member is examined.
    if (path.kind == PathKind::ObjectComponentEnabled) {
        return Reading::of(boolText(component->enabled()));
    }
    // Checked before fieldText() so that a misspelt field gives a reading that names it.
    if (!component->classInfo().findField(path.member)) {
        return Reading::missing(path.component + " has no field " + path.member);
    }
    return Reading::of(fieldText(*component, path.member));
}

// Class-level values come first, which makes them readable with no scene loaded and lets them win
// over a field of the same name on a live component. Only when there is none is the scene asked,
// and then a missing scene and a missing component give the same message.
Reading ValueReader::readComponentField(const ValuePath& path) const {
    if (auto value = statics_.read(path.component, path.member)) {
        return Reading::of(*value);
    }
    Engine& engine = session_.engine();
    const Component* component =
        engine.hasScene() ? componentNamed(engine.scene(), path.component) : nullptr;
    if (!component) {
        return Reading::missing("no " + path.component + " in scene \"" + engine.sceneName() +
                                "\"");
    }
    if (!component->classInfo().findField(path.member)) {
        return Reading::missing(path.component + " has no field " + path.member);
    }
    return Reading::of(fieldText(*component, path.member));
}

// Goes from the active aircraft to its lever and on to the lever's scroll bar, and each link that
// is absent gives its own reason. The lever found may not be one that feeds this aircraft, as
// throttleLever() falls back to the scene's first.
Reading ValueReader::readThrottle(const ValuePath& path) const {
    Engine& engine = session_.engine();
    if (!engine.hasScene()) {
        return Reading::missing("no scene is loaded");
    }
    const Aircraft* aircraft = SceneQueries::activeAircraft(engine.scene());
    if (!aircraft) {
        return Reading::missing("no active aircraft in scene \"" + engine.sceneName() + "\"");
    }
    const ThrottleInput* lever = SceneQueries::throttleLever(engine.scene(), aircraft);
    if (!lever) {
        return Reading::missing("no throttle lever in scene \"" + engine.sceneName() + "\"");
    }
    // Answered before the bar is looked up, so the flag can be read on a lever that has no scroll
    // bar.
    if (path.kind == PathKind::ThrottleEnabled) {
        return Reading::of(boolText(lever->enabled()));
    }
    const ScrollBar* bar = SceneQueries::throttleBar(*lever);
    if (!bar) {
        return Reading::missing("the throttle lever has no scroll bar");
    }
    return Reading::of(number(bar->value()));
}

// Looks the object up directly and leaves the objects_ slot alone, so each sound read searches the
// scene. A source without a clip reads as "none", which is a value and not a missing reading.
Reading ValueReader::readSound(const ValuePath& path) const {
    Engine& engine = session_.engine();
    const SceneObject* object =
        engine.hasScene() ? SceneQueries::object(engine.scene(), path.object) : nullptr;
    if (!object) {
        return noObject(path.object, engine);
    }
    const auto* source = object->get<AudioSource>();
    if (!source) {
        return lacking<AudioSource>(*object);
    }
    if (path.kind == PathKind::SoundPlays) {
        return Reading::of(std::to_string(source->playCount()));
    }
    return Reading::of(source->clip ? source->clip->name() : std::string("none"));
}

Reading ValueReader::readAds(const ValuePath& path) const {
    const AdService::Counters& c = session_.engine().ads().counters();
    switch (path.kind) {
        case PathKind::AdsVideos:
            return Reading::of(std::to_string(c.rewardedVideos));
        case PathKind::AdsInterstitials:
            return Reading::of(std::to_string(c.interstitials));
        case PathKind::AdsBanners:
            return Reading::of(std::to_string(c.banners));
        case PathKind::AdsGameCentre:
            return Reading::of(std::to_string(c.gameCentreEntries));
        case PathKind::AdsRefused:
            return Reading::of(std::to_string(c.refused));
        // AdsToast is the one kind that gets here, as read() sends only the six ad kinds to this
        // method.
        default:
            return Reading::of(c.lastToast);
    }
}

Reading ValueReader::readHud(const ValuePath& path) const {
    Engine& engine = session_.engine();
    if (!engine.hasScene()) {
        return Reading::missing("no scene is loaded");
    }
    const HudReadout hud = FlightHud::read(engine.scene());
    const std::string& m = path.member;
    // Has to come before the check below: "flying" is the one member that still has a value,
    // "false", when nothing flies. The others would only show a readout with no flight behind it.
    if (m == "flying") {
        return Reading::of(boolText(hud.flying));
    }
    if (!hud.flying) {
        return Reading::missing("no aircraft flies a picked level in scene \"" +
                                engine.sceneName() + "\"");
    }
    if (m == "stall") {
        return Reading::of(boolText(hud.stallWarning));
    }
    if (m == "next.steer") {
        return Reading::of(std::string(FlightHud::steerText(hud.steer)));
    }
    if (m == "rotate.now") {
        return Reading::of(boolText(hud.rotateNow));
    }
    if (m == "next.target") {
        return Reading::of(hud.target == HudReadout::Target::Runway ? "runway" : "waypoint");
    }
    if (m == "next.waypoint") {
        return Reading::of(std::to_string(hud.waypoint));
    }
    if (m == "waypoints.hit") {
        return Reading::of(std::to_string(hud.waypointsHit));
    }
    // An empty failure text is turned into "none", so a script has a word to compare with.
    if (m == "failure") {
        const std::string_view text = FlightHud::failureText(hud.failure);
        return Reading::of(text.empty() ? std::string("none") : std::string(text));
    }
    // The names are compared one after another, and whatever matches none of them reads as
    // holdProgress. A new numeric member therefore needs its own branch here, or it quietly
    // returns the hold progress.
    const float value = m == "airspeed"        ? hud.airspeed
                        : m == "height"        ? hud.height
                        : m == "vspeed"        ? hud.verticalSpeed
                        : m == "heading"       ? hud.heading
                        : m == "throttle"      ? hud.throttle
                        : m == "next.distance" ? hud.nextDistance
                        : m == "next.bearing"  ? hud.nextBearing
                        : m == "next.turn"     ? hud.nextTurn
                        : m == "next.height"   ? hud.nextHeight
                        : m == "rotate"        ? hud.rotateSpeed
                                               : hud.holdProgress;
    return Reading::of(number(value));
}

}  // namespace ws::sim
