#pragma once

#include <type_traits>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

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

    static void reflect(Reflect<T>&) {}
};

}  // namespace ws
