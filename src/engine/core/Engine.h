#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Device.h"
#include "engine/core/DeviceLog.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "platform/AudioOutput.h"
#include "platform/InputSource.h"
#include "platform/PreferenceStore.h"

namespace ws {

class AdService;
class AudioLibrary;
class Keyboard;
class PhysicsWorld;

enum class LoadMode { Blocking, Background };

// The runtime: the current scene, the frame loop and its clocks, routines and delayed calls,
// scene loads, and the services that outlive scenes (time scale, master volume, device, log,
// preference store, ad service). Front ends create one, fill its catalogue and feed it frames.
// The modules it owns (physics, ads, keyboard, sound library) are only named here, so the runtime
// core builds below them; engine/wiring/EngineWiring.cpp makes them and runs them in the frame.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services ---
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    DeviceLog& log() { return log_; }
    Device& device() { return device_; }
    PreferenceStore& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<PreferenceStore> prefs);
    AdService& ads() { return *ads_; }
    bool hasAds() const { return ads_ != nullptr; }
    void setAds(std::unique_ptr<AdService> ads);
    Keyboard& keyboard() { return *keyboard_; }
    void setInputSource(InputSource* source) { input_ = source; }
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    AudioLibrary& audioLibrary() { return *audioLibrary_; }
    AudioOutput* audioOutput() { return audioOutput_.get(); }
    void setAudioOutput(std::unique_ptr<AudioOutput> output);
    SceneCatalogue& catalogue() { return catalogue_; }
    // Cameras of the current scene in the order they were created, so finding the main one does
    // not walk the whole scene every frame.
    void addCamera(Component& camera) { cameras_.push_back(Ref<Component>(&camera)); }
    const std::vector<Ref<Component>>& cameras() const { return cameras_; }
    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }

    // --- scenes ---
    // Loads the first scene at once, before any frame.
    bool start(std::string_view sceneName);
    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }
    const std::string& sceneName() const;
    // An unknown name writes a log line and keeps the current scene. A later request replaces
    // an earlier one that has not completed.
    void loadScene(std::string_view name, LoadMode mode);
    void setBackgroundLoadFrames(int frames) { backgroundLoadFrames_ = frames < 0 ? 0 : frames; }
    bool loadPending() const { return pendingLoad_.has_value(); }

    // --- the frame loop ---
    void frame(double realSeconds);
    std::uint64_t frameCount() const { return frame_; }
    // Components that run in fixed steps, for systems that need to know (physics).
    std::uint64_t fixedStepCount() const { return fixedSteps_; }

    // --- called by scene objects and components ---
    void refreshActivity(SceneObject& object);
    void refreshEnabled(Component& component);
    void componentAdded(Component& component);
    void componentRemoved(Component& component);
    void scheduleCall(Component& component, std::string_view handler, float seconds);
    void queueDestroy(SceneObject& object);

  private:
    struct PendingLoad {
        std::string name;
        LoadMode mode;
        int framesLeft;
    };

    void runStarts();
    void runFixedStep();
    void runUpdates();
    void destroyQueued();
    void advanceLoad();
    void replaceScene(const std::string& name);
    void goLive(Scene& scene);
    // Creation of a component: it joins the frame lists it needs, then hears awake().
    void awaken(Component& component);
    void becameActive(SceneObject& object);
    void becameInactive(SceneObject& object);
    void deliverEnable(Component& component);
    void deliverDisable(Component& component);
    void setHierarchyState(SceneObject& object, bool parentActive);
    void compactLists();

    Clock clock_;
    std::uint64_t frame_ = 0;
    std::uint64_t fixedSteps_ = 0;
    DeviceLog log_;
    Device device_;
    std::unique_ptr<Keyboard> keyboard_;
    InputSource* input_ = nullptr;
    float masterVolume_ = 1.0f;
    std::unique_ptr<AudioLibrary> audioLibrary_;
    std::unique_ptr<AudioOutput> audioOutput_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<AdService> ads_;
    SceneCatalogue catalogue_;
    RoutineScheduler routines_{clock_, frame_};
    DelayedCalls calls_{clock_, frame_};
    std::unique_ptr<Scene> scene_;
    std::optional<PendingLoad> pendingLoad_;
    int backgroundLoadFrames_ = 1;

    // A stretch of one class, run by that class's own loop: of updaters_ or of stepping_.
    struct UpdateRun {
        Component::UpdateLoops loops;
        std::uint32_t begin;
        std::uint32_t end;
    };
    void joinUpdateRuns(Component& component, std::uint32_t slot);
    // Something may have changed which components take frame steps (activity, enabled flag,
    // start step, creation, removal): the dense list is drawn up again before the next steps.
    void steppingChanged() { steppingChanged_ = true; }
    void drawUpStepping();
    void runUpdatesFrom(std::uint32_t slot, std::size_t end);

    // In creation order; runs_ cuts it into stretches of one class each, so the frame keeps
    // that order while calling each class's step from a loop of its own.
    std::vector<Component*> updaters_;
    std::vector<UpdateRun> updateRuns_;
    // The same order, only the components that take frame steps, packed (with the slot each
    // has in updaters_), so a frame does not visit the many put away in an inactive group.
    std::vector<Component*> stepping_;
    std::vector<std::uint32_t> steppingSlots_;
    std::vector<UpdateRun> steppingRuns_;
    bool steppingChanged_ = true;
    std::vector<Component*> fixedUpdaters_;
    bool listsHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> cameras_;
    // Declared last so it goes first, while the lists its stand-in colliders leave still exist.
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace ws
