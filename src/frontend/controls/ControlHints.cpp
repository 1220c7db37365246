/*
 * Builds the texts that tell a player what to press, all at once in the constructor, and
 * afterwards only looks them up. The device picks one branch of a switch, and that branch writes
 * the seven hints and the card lines. Bound keys and buttons pass through two small helpers that
 * turn a binding into a name, while arrows, sticks, triggers and touch controls are fixed words.
 * The texts are copies of the bindings at that moment, so changed settings need a new object.
 * forPrompt then goes from a scene object's name to a hint, and from there to the finished text.
 */
#include "frontend/controls/ControlHints.h"

#include <cmath>
#include <utility>

namespace ws::frontend {

namespace {

using Action = PlayerSettings::Action;

// A key for which the front end has no name gives "(unbound)", so a sentence such as "hold ..."
// never ends in nothing.
std::string keyOf(const PlayerSettings& s, const KeyNames& names, Action action) {
    std::string name = names.key(s.key(action));
    return name.empty() ? std::string("(unbound)") : name;
}

// PlayerSettings::button gives Invalid for an action that has no button, and KeyNames names that
// "", so such an action also reads "(unbound)".
std::string buttonOf(const PlayerSettings& s, const KeyNames& names, Action action) {
    std::string name = names.button(s.button(action));
    return name.empty() ? std::string("(unbound)") : name;
}

}  // namespace

ControlHints::ControlHints(const PlayerSettings& s, const KeyNames& names, Device device,
                           float rotateSpeed)
    : device_(device) {
    // The lambda has the same name as the helper and hides it, so the call inside must be
    // qualified: a plain keyOf there would mean the lambda itself.
    const auto keyOf = [&](const PlayerSettings& p, Action a) {
        return ws::frontend::keyOf(p, names, a);
    };
    const auto buttonOf = [&](const PlayerSettings& p, Action a) {
        return ws::frontend::buttonOf(p, names, a);
    };
    // Ends in a comma and a space because the pull text is joined straight onto it: 30.6 gives "at
    // 31 m/s, hold S or Down ...". A speed of 0 or less leaves it empty, and the hint starts with
    // the pull.
    const std::string speed =
        rotateSpeed > 0.0f
            ? "at " + std::to_string(static_cast<int>(std::lround(rotateSpeed))) + " m/s, "
            : std::string();
    // Pulling back raises the nose; with the pitch inverted the other way does.
    const bool inverted = s.invertPitch;
    // There is no default branch: a new device needs its own case, or its hints and card stay
    // empty.
    switch (device) {
        case Device::Keyboard: {
            // With the default keys this is "S or Down", and "W or Up" once the pitch is inverted.
            // The take-off and low altitude hints share it, so they cannot name opposite
            // directions.
            const std::string pull = inverted ? keyOf(s, Action::PitchDown) + " or Up"
                                              : keyOf(s, Action::PitchUp) + " or Down";
            hints_[TiltBack] = speed + "hold " + pull + " a second, let go";
            hints_[ThrottleUp] = "hold " + keyOf(s, Action::ThrottleUp) + " or +";
            hints_[Lever] = "or hold " + keyOf(s, Action::ThrottleUp) + " or +";
            hints_[SlowDown] = "hold " + keyOf(s, Action::ThrottleDown) + " or -";
            hints_[Brake] = "hold " + keyOf(s, Action::Brake);
            hints_[Waypoints] = "steer with " + keyOf(s, Action::RollLeft) + " / " +
                                keyOf(s, Action::RollRight) + " or the arrows";
            hints_[LowAltitude] = "climb: tap " + pull;
            // The card lists the bindings in a fixed order, whatever invertPitch says; only the
            // hints follow the inversion.
            card_[0] = "Pitch: " + keyOf(s, Action::PitchUp) + " / " + keyOf(s, Action::PitchDown) +
                       ", Down / Up";
            card_[1] = "Roll: " + keyOf(s, Action::RollLeft) + " / " + keyOf(s, Action::RollRight) +
                       ", Left / Right";
            card_[2] = "Yaw: " + keyOf(s, Action::YawLeft) + " / " + keyOf(s, Action::YawRight);
            card_[3] = "Throttle: " + keyOf(s, Action::ThrottleUp) + " / " +
                       keyOf(s, Action::ThrottleDown);
            card_[4] = "Brake: " + keyOf(s, Action::Brake);
            card_[5] = "Pause: " + keyOf(s, Action::Pause) + "   Map: " + keyOf(s, Action::Map);
            card_[6] = "Camera: " + keyOf(s, Action::Camera);
            card_[7] = "Autopilot: " + keyOf(s, Action::Autopilot);
            break;
        }
        case Device::Controller: {
            const std::string pull = inverted ? "push the left stick" : "pull the left stick back";
            hints_[TiltBack] = speed + pull + ", let go";
            hints_[ThrottleUp] = "squeeze the right trigger";
            hints_[Lever] = "or squeeze the right trigger";
            hints_[SlowDown] = "squeeze the left trigger";
            hints_[Brake] = "hold " + buttonOf(s, Action::Brake);
            hints_[Waypoints] = "steer with the left stick";
            hints_[LowAltitude] = "climb: " + pull;
            card_[0] = "Pitch, roll: left stick";
            card_[1] = "Yaw: right stick";
            card_[2] = "Throttle: triggers";
            card_[3] = "Brake: " + buttonOf(s, Action::Brake);
            card_[4] = "Pause: " + buttonOf(s, Action::Pause);
            card_[5] = "Map: " + buttonOf(s, Action::Map);
            card_[6] = "Camera: " + buttonOf(s, Action::Camera);
            card_[7] = "Let go: wings level";
            break;
        }
        case Device::Touch: {
            // Touch controls have no bindings, so this branch depends only on invertPitch and the
            // rotate speed.
            const std::string pull = inverted ? "drag the stick up" : "drag the stick down";
            hints_[TiltBack] = speed + pull + ", let go";
            hints_[ThrottleUp] = "slide the lever up";
            hints_[Lever] = "slide it up on the right";
            hints_[SlowDown] = "slide the lever down";
            hints_[Brake] = "hold BRAKE";
            hints_[Waypoints] = "steer with the stick";
            hints_[LowAltitude] = "climb: " + pull;
            card_[0] = "Pitch, roll: the stick";
            card_[1] = "Throttle: the lever";
            card_[2] = "Brake: hold BRAKE";
            card_[3] = "Yaw: Yaw L / Yaw R";
            card_[4] = "Pause: the II button";
            card_[5] = "Let go of the stick:";
            card_[6] = "wings level, climb held";
            card_[7] = "";
            break;
        }
    }
}

// The view returned points into this object's own strings, so it must not be kept after the object
// is destroyed or assigned anew.
std::string_view ControlHints::forPrompt(std::string_view prompt) const {
    // The game's prompt objects, by the names the level scene gives them.
    static constexpr std::pair<std::string_view, Hint> kPrompts[] = {
        {"tiltbackimgtxt", TiltBack},     {"trottleupimgtxt", ThrottleUp},
        {"trotlespeedupimg", ThrottleUp}, {"panel1", ThrottleUp},
        {"trottlehandupsimg", Lever},     {"speedslowimgtxt", SlowDown},
        {"brakeholdtxt", Brake},          {"hitwaypointstxt", Waypoints},
        {"lowalitude", LowAltitude},
    };
    // Names must match exactly, including their spelling in the scene. Several prompts may share
    // one hint, as "panel1" and "trottleupimgtxt" do.
    for (const auto& [name, hint] : kPrompts) {
        if (name == prompt) {
            return hints_[hint];
        }
    }
    return {};
}

}  // namespace ws::frontend
