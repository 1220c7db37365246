#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace ws {

// The game's sound clips by name, alive for the whole run so scenes can point at them.
class AudioLibrary {
  public:
    // The clip of that name, made (silent, `seconds` long) when the library has none yet.
    const AudioClip& clip(std::string_view name, float seconds = 1.0f) {
        auto it = clips_.find(name);
        if (it == clips_.end()) {
            it = clips_
                     .emplace(std::string(name),
                              std::make_unique<AudioClip>(std::string(name), seconds))
                     .first;
        }
        return *it->second;
    }
    void add(std::unique_ptr<AudioClip> clip) {
        std::string name = clip->name();
        clips_[name] = std::move(clip);
    }
    const AudioClip* find(std::string_view name) const {
        auto it = clips_.find(name);
        return it == clips_.end() ? nullptr : it->second.get();
    }

  private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace ws
