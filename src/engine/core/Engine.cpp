/*
 * Swaps scenes and drives components through awake, enable, start, frame steps and disable. A
 * change of activity runs down the object tree and ends in becameActive or becameInactive, which
 * awaken components, deliver enable or disable and queue first starts. The full updater list keeps
 * awakening order and may hold null holes, its runs group neighbouring slots with equal loops, and
 * a packed copy serves the frame loop until steppingChanged() marks it stale. While a scene is not
 * live, flags change but no handlers run.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace ws {

void Engine::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // The output is told at once, so what is heard follows a mute or a pause without waiting
    // for the next clip to start.
    if (audioOutput_) {
        audioOutput_->setMasterVolume(masterVolume_);
    }
}

// Returns a reference, so the case without a scene needs a string that outlives the call.
const std::string& Engine::sceneName() const {
    static const std::string kNone;
    return scene_ ? scene_->name() : kNone;
}

bool Engine::start(std::string_view sceneName) {
    if (!catalogue_.contains(sceneName)) {
        log_.write("Scene \"" + std::string(sceneName) + "\" is not in the scene catalogue");
        return false;
    }
    replaceScene(std::string(sceneName));
    return true;
}

void Engine::loadScene(std::string_view name, LoadMode mode) {
    if (!catalogue_.contains(name)) {
        log_.write("Scene \"" + std::string(name) +
                   "\" is not in the scene catalogue; staying in \"" + sceneName() + "\"");
        return;
    }
    // A later request overwrites one still waiting and restarts its countdown. With
    // backgroundLoadFrames_ at 3, three advanceLoad() calls count down and the fourth replaces the
    // scene; a blocking load is replaced by the first.
    pendingLoad_ = PendingLoad{std::string(name), mode,
                               mode == LoadMode::Blocking ? 0 : backgroundLoadFrames_};
}

void Engine::runStarts() {
    // Indexed because start() may activate objects and append to this list; those entries are
    // started in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) {
            continue;
        }
        // Cleared before the test, so a component skipped here for being disabled or inactive can
        // be queued again by deliverEnable().
        c->startQueued_ = false;
        if (!c->started_ && c->enabled_ && c->object_->activeInHierarchy()) {
            // Set before start(), so a disable and enable inside it does not queue a second start.
            c->started_ = true;
            steppingChanged();
            c->start();
        }
    }
    pendingStarts_.clear();
}

void Engine::runUpdates() {
    // Components created meanwhile wait for the next frame, so the list is cut where it stood.
    const std::size_t n = updaters_.size();
    if (steppingChanged_) {
        drawUpStepping();
    }
    // While nothing changes which components take part, the packed list is exactly the ones the
    // full list would step; after a step that changes it, the rest are checked one by one.
    for (std::size_t r = 0, runs = steppingRuns_.size(); r < runs; ++r) {
        const UpdateRun run = steppingRuns_[r];
        const std::size_t stopped =
            run.loops.dense(stepping_.data(), run.begin, run.end, steppingChanged_);
        if (steppingChanged_) {
            // The dense loop returns one past the last component stepped. With packed slots 0, 2,
            // 5 and a change during the second step, stopped is 2, steppingSlots_[1] is 2, and
            // checking resumes at slot 3, so a started component re-enabled at slot 4 still gets
            // its step this frame.
            runUpdatesFrom(steppingSlots_[stopped - 1] + 1, n);
            return;
        }
    }
}

void Engine::runUpdatesFrom(std::uint32_t slot, std::size_t end) {
    for (std::size_t r = 0, runs = updateRuns_.size(); r < runs; ++r) {
        // Copied, because a step that awakens components can grow updateRuns_ and move its
        // elements.
        const UpdateRun run = updateRuns_[r];
        if (run.end <= slot) {
            continue;
        }
        // Clips the run to the slots still due: run [4, 9) with slot 6 and end 8 steps [6, 8). A
        // run added beyond end comes out empty.
        run.loops.checked(updaters_, std::max(run.begin, slot),
                          std::min<std::size_t>(run.end, end));
    }
}

void Engine::drawUpStepping() {
    stepping_.clear();
    steppingSlots_.clear();
    steppingRuns_.clear();
    for (const UpdateRun& run : updateRuns_) {
        for (std::uint32_t slot = run.begin; slot < run.end; ++slot) {
            Component* c = updaters_[slot];
            if (!c || !c->takesFrameSteps()) {
                continue;
            }
            const auto at = static_cast<std::uint32_t>(stepping_.size());
            stepping_.push_back(c);
            steppingSlots_.push_back(slot);
            // Packed runs index stepping_, not slots, so equal loops merge even across a hole or a
            // component that sits out.
            if (!steppingRuns_.empty() && steppingRuns_.back().loops == run.loops) {
                ++steppingRuns_.back().end;
            } else {
                steppingRuns_.push_back({run.loops, at, at + 1});
            }
        }
    }
    steppingChanged_ = false;
}

void Engine::joinUpdateRuns(Component& c, std::uint32_t slot) {
    const Component::UpdateLoops loops = c.updateLoops();
    if (!updateRuns_.empty() && updateRuns_.back().loops == loops &&
        updateRuns_.back().end == slot) {
        ++updateRuns_.back().end;
    } else {
        updateRuns_.push_back({loops, slot, slot + 1});
    }
}

void Engine::compactLists() {
    if (!listsHaveHoles_) {
        return;
    }
    // Closes holes in place, keeping order: [A, null, B] becomes [A, B] and B's slot goes from 2
    // to 1. Slots move, so this must not run while a loop is walking the lists.
    auto compact = [](std::vector<Component*>& list, std::uint32_t Component::*slot) {
        std::size_t out = 0;
        for (Component* c : list) {
            if (c) {
                c->*slot = static_cast<std::uint32_t>(out);
                list[out++] = c;
            }
        }
        list.resize(out);
    };
    compact(updaters_, &Component::updateSlot_);
    compact(fixedUpdaters_, &Component::fixedSlot_);
    updateRuns_.clear();
    for (Component* c : updaters_) {
        joinUpdateRuns(*c, c->updateSlot_);
    }
    listsHaveHoles_ = false;
    steppingChanged();
}

void Engine::advanceLoad() {
    if (!pendingLoad_) {
        return;
    }
    if (pendingLoad_->framesLeft > 0) {
        --pendingLoad_->framesLeft;
        return;
    }
    // The request is taken out and cleared first, so a loadScene() made by a handler of the new
    // scene is kept as a fresh request.
    const std::string name = std::move(pendingLoad_->name);
    pendingLoad_.reset();
    replaceScene(name);
}

void Engine::replaceScene(const std::string& name) {
    if (scene_) {
        // The old scene's objects still active become inactive, then everything in it goes.
        scene_->live_ = false;
        // With live_ already false, objects or components that onDisable handlers switch on are
        // not awakened or enabled.
        scene_->forEach([&](SceneObject& o) {
            if (o.activeInHierarchy_) {
                o.setActiveInHierarchy(false);
                becameInactive(o);
            }
        });
        // Comes after the onDisable handlers, so routines and queue entries they add are dropped
        // too.
        routines_.stopAll();
        pendingStarts_.clear();
        destroyQueue_.clear();
        cameras_.clear();
        scene_.reset();
        compactLists();
    }
    // A screen opening shows what other copies of the game saved meanwhile.
    if (prefs_) {
        prefs_->refresh();
    }
    scene_ = std::make_unique<Scene>(*this, name);
    (*catalogue_.find(name))(*scene_);
    // Awakening waits until the whole scene is built, so an awake() can find objects built after
    // its own.
    goLive(*scene_);
}

void Engine::goLive(Scene& scene) {
    // Set before the walk, so what an awake() adds or activates is handled at once; the flags on
    // each component keep the walk from delivering it twice.
    scene.live_ = true;
    scene.forEach([&](SceneObject& o) {
        if (o.activeInHierarchy_) {
            becameActive(o);
        }
    });
}

void Engine::refreshActivity(SceneObject& object) {
    steppingChanged();
    const bool parentActive = object.parent() ? object.parent()->activeInHierarchy_ : true;
    if (!object.scene().live_) {
        // While a scene is built (or torn down) flags change silently.
        object.scene().visitTree(object, [](SceneObject& o) {
            o.setActiveInHierarchy(o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_));
        });
        return;
    }
    setHierarchyState(object, parentActive);
}

void Engine::setHierarchyState(SceneObject& object, bool parentActive) {
    const bool now = object.activeSelf_ && parentActive;
    // Children depend only on this object's resulting state, so an unchanged one ends the descent.
    if (now == object.activeInHierarchy_) {
        return;
    }
    object.setActiveInHierarchy(now);
    if (now) {
        becameActive(object);
    } else {
        becameInactive(object);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        // Passes the current flag instead of `now`, since a handler may have switched the object
        // again.
        setHierarchyState(*object.children_[i], object.activeInHierarchy_);
    }
}

void Engine::awaken(Component& c) {
    c.awoken_ = true;
    steppingChanged();
    if (c.overridesUpdate()) {
        c.updateSlot_ = static_cast<std::uint32_t>(updaters_.size());
        updaters_.push_back(&c);
        joinUpdateRuns(c, c.updateSlot_);
    }
    if (c.wantsFixedUpdate_) {
        c.fixedSlot_ = static_cast<std::uint32_t>(fixedUpdaters_.size());
        fixedUpdaters_.push_back(&c);
    }
    c.awake();
}

void Engine::becameActive(SceneObject& object) {
    steppingChanged();
    // Taken up front, because the object itself may be gone when the check below needs it.
    const Handle h = object.handle();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.awoken_) {
            awaken(c);
        }
        // A handler may have deactivated or destroyed the object meanwhile.
        if (objecttable::find(h) == nullptr || !object.activeInHierarchy_) {
            return;
        }
        if (c.enabled_) {
            deliverEnable(c);
        }
    }
}

void Engine::becameInactive(SceneObject& object) {
    steppingChanged();
    // Routines end before any onDisable runs, and reactivation does not bring them back.
    routines_.stopOwnedBy(object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_) {
            deliverDisable(c);
        }
    }
}

void Engine::deliverEnable(Component& c) {
    if (!c.enableDelivered_) {
        // Set before the handler, so enabling again from inside onEnable does not deliver it
        // twice.
        c.enableDelivered_ = true;
        c.onEnable();
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(Ref<Component>(&c));
    }
}

void Engine::deliverDisable(Component& c) {
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.onDisable();
    }
}

void Engine::refreshEnabled(Component& c) {
    steppingChanged();
    if (!c.awoken_ || !c.object_->scene().live_) {
        return;
    }
    if (c.enabled_ && c.object_->activeInHierarchy_) {
        // An enabled component on an inactive object gets nothing here; becameActive() delivers
        // its onEnable later.
        deliverEnable(c);
    } else if (!c.enabled_) {
        deliverDisable(c);
    }
}

void Engine::componentAdded(Component& c) {
    SceneObject& object = c.object();
    if (!object.scene().live_ || !object.activeInHierarchy_) {
        return;
    }
    awaken(c);
    // Tested again because awake() may have disabled the component or deactivated its object.
    if (c.enabled_ && object.activeInHierarchy_) {
        deliverEnable(c);
    }
}

void Engine::componentRemoved(Component& c) {
    steppingChanged();
    // Nulling the entry instead of erasing it keeps other slots and running loops valid. The
    // identity test also covers components that never had a slot.
    if (c.updateSlot_ < updaters_.size() && updaters_[c.updateSlot_] == &c) {
        updaters_[c.updateSlot_] = nullptr;
        listsHaveHoles_ = true;
    }
    if (c.fixedSlot_ < fixedUpdaters_.size() && fixedUpdaters_[c.fixedSlot_] == &c) {
        fixedUpdaters_[c.fixedSlot_] = nullptr;
        listsHaveHoles_ = true;
    }
}

void Engine::scheduleCall(Component& component, std::string_view handler, float seconds) {
    const HandlerInfo* info = component.classInfo().findHandler(handler);
    // Delayed calls pass no argument, so a handler that takes one is refused like an unknown name.
    if (!info || info->takesArgument) {
        log_.write("Delayed call of unknown handler \"" + std::string(handler) + "\" on " +
                   component.classInfo().name + " of \"" + component.object().path() +
                   "\" ignored");
        return;
    }
    calls_.schedule(component, *info, seconds);
}

void Engine::queueDestroy(SceneObject& object) {
    if (!object.destroyQueued_) {
        object.destroyQueued_ = true;
        destroyQueue_.push_back(Ref<SceneObject>(&object));
    }
}

void Engine::destroyQueued() {
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Null when an earlier entry already took the object along, such as a parent queued before
        // its child. Objects queued by onDisable handlers go in this same pass.
        SceneObject* object = destroyQueue_[i].get();
        if (!object) {
            continue;
        }
        object->scene().visitTree(*object, [&](SceneObject& o) {
            if (o.activeInHierarchy_) {
                o.setActiveInHierarchy(false);
                becameInactive(o);
            }
        });
        object->scene().erase(*object);
    }
    destroyQueue_.clear();
}

}  // namespace ws
