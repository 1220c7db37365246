#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// The splash screen's only logic: keeps the phone awake for the whole run, makes sure game time
// runs, and moves on to the main menu once the splash has been seen.
class AdInitialization : public Behaviour<AdInitialization> {
  public:
    static constexpr std::string_view kClassName = "AdInitialization";
    static constexpr float kSplashSeconds = 3.7f;

    void awake() override;
    void start() override;
    void ShowNextLevel();

    static void reflect(Reflect<AdInitialization>& r);
};

}  // namespace ws
