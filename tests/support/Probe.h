/*
 * Lets tests check the order of lifecycle calls: several probes can write to one journal, whose
 * lines then show the order across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace ws::test {

// Records every lifecycle call it receives into a shared journal, as "name:call".
class Probe : public Behaviour<Probe> {
  public:
    static constexpr std::string_view kClassName = "Probe";

    // The journal is held by reference and must outlive the probe.
    explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        if (recordUpdates) {
            note("update");
        }
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void ping() { note("ping"); }

    static void reflect(Reflect<Probe>& r) {
        r.handler("ping", &Probe::ping);
        r.field("recordUpdates", &Probe::recordUpdates);
    }

    // Off by default, so that a line per update does not bury the other calls.
    bool recordUpdates = false;

  private:
    void note(const char* what) { journal_.push_back(object().name() + ":" + what); }
    std::vector<std::string>& journal_;
};

}  // namespace ws::test
