#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace ws {

// The base every concrete component class derives from: `class Foo : public Behaviour<Foo>`.
// Foo declares `static constexpr std::string_view kClassName` and, when it has fields or handlers
// to show, `static void reflect(Reflect<Foo>&)`. Base is the component class Foo extends.
template <class T, class Base = Component>
class Behaviour : public Base {
  public:
    using Base::Base;

    static const ClassInfo& info() {
        static const ClassInfo classInfo = [] {
            ClassInfo ci;
            ci.name = std::string(T::kClassName);
            Reflect<T> r(ci);
            T::reflect(r);
            return ci;
        }();
        return classInfo;
    }
    const ClassInfo& classInfo() const override { return info(); }
    bool overridesUpdate() const override {
        return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    }
    // A class derived from T without a Behaviour of its own may step differently, so only T
    // itself is run by T's loop.
    Component::UpdateLoops updateLoops() const override {
        if constexpr (requires(T & t) { t.T::update(); }) {
            if (typeid(*this) == typeid(T)) {
                return {&updateAllDense, &updateAll};
            }
        }
        return {&Component::updateEachDense, &Component::updateEach};
    }

    static void reflect(Reflect<T>&) {}

  private:
    // One loop per class, the step called without the virtual hop (and inlined where it can be).
    static std::size_t updateAllDense(Component* const* list, std::size_t begin, std::size_t end,
                                      const bool& changed) {
        for (std::size_t i = begin; i < end; ++i) {
            static_cast<T*>(list[i])->T::update();
            if (changed) {
                return i + 1;
            }
        }
        return end;
    }
    static void updateAll(const std::vector<Component*>& list, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (Component* c = list[i]; c && c->takesFrameSteps()) {
                static_cast<T*>(c)->T::update();
            }
        }
    }
};

}  // namespace ws
