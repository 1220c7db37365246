#include "sim/recording/StateHash.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Portability.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Autopilot.h"
#include "presentation/LevelRecord.h"
#include "progress/Levelsslection.h"
#include "shared/PrefKeys.h"
#include "sim/recording/ControlsRecorder.h"
#include "sim/recording/RecordedControls.h"

namespace ws::sim {

namespace {

// FNV-1a, 64 bits: fixed across platforms and runs, unlike std::hash.
class Fnv {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // The xor comes before the multiplication, which is what makes this the 1a variant;
            // swapping them gives other hashes.
            value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
        }
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        // The length ends the text, so "ab"+"c" and "a"+"bc" differ.
        number(static_cast<std::uint64_t>(s.size()));
    }
    // Every number takes eight bytes, flags and widened 32-bit floats included, so values cannot
    // run into each other.
    void number(std::uint64_t v) { bytes(&v, sizeof v); }
    // Bits are hashed, not values: 0.0 and -0.0 compare equal but give different hashes.
    void real(double v) { number(port::bit_cast<std::uint64_t>(v)); }
    void real(float v) { number(port::bit_cast<std::uint32_t>(v)); }
    void flag(bool v) { number(v ? 1 : 0); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

void hashObject(Fnv& h, const SceneObject& o, std::initializer_list<std::string_view> ignored) {
    h.text(o.name());
    h.text(o.tag());
    h.flag(o.activeSelf());
    h.flag(o.activeInHierarchy());
    const Transform& t = o.transform();
    for (int i = 0; i < 3; ++i) {
        h.real(t.localPosition[i]);
        h.real(t.localScale[i]);
    }
    for (int i = 0; i < 4; ++i) {
        h.real(t.localRotation[i]);
    }
    for (const auto& c : o.components()) {
        const ClassInfo& info = c->classInfo();
        // An ignored component is skipped before its name is hashed, so an object carrying one
        // hashes the same as an object without it.
        if (std::find(ignored.begin(), ignored.end(), info.name) != ignored.end()) {
            continue;
        }
        h.text(info.name);
        h.flag(c->enabled());
        for (const FieldInfo& field : info.fields) {
            h.text(field.name);
            // Fields are hashed as the text that read returns, so a difference that text does not
            // show goes unnoticed.
            h.text(field.read(*c));
        }
    }
}

void hashPref(Fnv& h, PreferenceStore& prefs, std::string_view key) {
    h.text(key);
    const std::optional<PreferenceValue> v = prefs.find(key);
    if (!v) {
        // The leading 0, 1 or 2 tells a missing preference, an int and a string apart; without it
        // a missing key and a stored value could look alike.
        h.number(0);
    } else if (const int* i = std::get_if<int>(&*v)) {
        h.number(1);
        h.number(static_cast<std::uint64_t>(static_cast<std::int64_t>(*i)));
    } else {
        h.number(2);
        h.text(std::get<std::string>(*v));
    }
}

}  // namespace

std::uint64_t StateHash::of(Engine& engine, std::initializer_list<std::string_view> ignored) {
    Fnv h;
    const Clock& clock = engine.clock();
    h.real(clock.gameTime());
    h.real(clock.realTime());
    h.real(clock.timeScale());
    h.number(engine.frameCount());
    h.number(engine.fixedStepCount());
    h.real(engine.masterVolume());
    h.number(static_cast<std::uint64_t>(Levelsslection::LevelSelected));
    for (std::string_view key : {prefkeys::kUnlocked, prefkeys::kSound, prefkeys::kGameCentreDay}) {
        hashPref(h, engine.prefs(), key);
    }
    // Without a scene the hash covers just the engine-wide values above.
    if (engine.hasScene()) {
        const Scene& scene = engine.scene();
        h.text(scene.name());
        h.number(scene.objectCount());
        scene.forEach([&](const SceneObject& o) { hashObject(h, o, ignored); });
    }
    return h.value();
}

std::uint64_t StateHash::ofOutcome(Engine& engine) {
    // The stars and best times live in the store under keys of their own, which the hash leaves
    // out as it leaves out every key but the game's, so recordings made before them hold.
    return of(engine, {Autopilot::kClassName, ControlsRecorder::kClassName,
                       RecordedControls::kClassName, LevelRecord::kClassName});
}

}  // namespace ws::sim
