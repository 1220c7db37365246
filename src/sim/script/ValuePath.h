#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/script/ScriptWord.h"

namespace ws::sim {

enum class PathKind {
    Scene,
    TimeScale,
    Volume,
    ScreenAwake,
    Quit,
    Frame,
    GameTime,
    RealTime,
    Pref,
    Progress,  // member: "stars.N" or "best.N"
    ObjectActive,
    ObjectVisible,
    ObjectText,
    ObjectValue,
    ObjectIntensity,
    ObjectColor,
    ObjectOffset,
    ObjectTiling,
    ObjectDepthMode,
    ObjectPosition,
    ObjectComponentEnabled,
    ObjectComponentField,
    ComponentField,
    Throttle,
    ThrottleEnabled,
    SoundPlays,
    SoundClip,
    SoundOutputVolume,
    AdsVideos,
    AdsInterstitials,
    AdsBanners,
    AdsGameCentre,
    AdsRefused,
    AdsToast,
    LogLast,
    LogCount,
    Hud,
};

// A value a script can read, checked for shape when the script is parsed so that a typo stops
// the run before anything is played. Which object or component it names is only known when it
// is read, since scenes come and go.
struct ValuePath {
    PathKind kind = PathKind::Scene;
    std::string object;     // object name or parent/child path
    std::string component;  // component class name
    std::string member;     // field name, preference key, or log text
    std::string source;     // as written, for messages

    // Reads the path starting at words[pos] and moves pos past it (log.count takes the next word
    // as its text). Throws LineError naming what is wrong.
    static ValuePath parse(const std::vector<ScriptWord>& words, std::size_t& pos);
};

}  // namespace ws::sim
