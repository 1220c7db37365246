/*
 * Turns typed member pointers into type-erased entries appended to a ClassInfo, so fields and
 * handlers can be used through a plain Component. Each entry's lambdas capture the member pointer
 * and cast the component back to T. Every registration returns the Reflect itself, so calls can be
 * chained, and entries keep the order of those calls.
 */
#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "engine/core/ClassInfo.h"
#include "engine/core/FieldText.h"

namespace ws {

// Registers the fields and handlers of component class T by name. A class's own static
// reflect(Reflect<T>&) runs once, the first time the class is asked for its ClassInfo; being a
// member, it reaches private fields too.
template <class T>
class Reflect {
  public:
    explicit Reflect(ClassInfo& info) : info_(info) {}

    // B is deduced apart from T because a pointer to an inherited member carries the base class in
    // its type.
    template <class M, class B>
    Reflect& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        info_.fields.push_back(FieldInfo{std::move(name),
                                         [member](const Component& c) {
                                             // The cast is unchecked: c must really be a T, or the
                                             // behaviour is undefined.
                                             return fieldtext::of(static_cast<const T&>(c).*member);
                                         },
                                         [member](Component& c, const std::any& v) {
                                             return fieldtext::assign(static_cast<T&>(c).*member,
                                                                      v);
                                         }});
        return *this;
    }

    template <class B>
    Reflect& handler(std::string name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>);
        info_.handlers.push_back(
            HandlerInfo{std::move(name), false,
                        [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); },
                        [fn](const std::any& member) {
                            // The pointer form of any_cast yields null on a type mismatch instead
                            // of throwing. The stored type must be exactly this one, so a pointer
                            // typed on another class never matches.
                            const auto* m = std::any_cast<void (B::*)()>(&member);
                            return m != nullptr && *m == fn;
                        }});
        return *this;
    }

    template <class B, class Arg>
    Reflect& handler(std::string name, void (B::*fn)(Arg)) {
        static_assert(std::is_base_of_v<B, T>);
        // The text is passed on as a const string, so Arg may be std::string, a const reference to
        // it or std::string_view, but not int or std::string&.
        static_assert(std::is_convertible_v<const std::string&, Arg>);
        info_.handlers.push_back(HandlerInfo{
            std::move(name), true,
            [fn](Component& c, const std::string& arg) { (static_cast<T&>(c).*fn)(arg); },
            [fn](const std::any& member) {
                const auto* m = std::any_cast<void (B::*)(Arg)>(&member);
                return m != nullptr && *m == fn;
            }});
        return *this;
    }

  private:
    // Must outlive this object, but the stored lambdas don't refer back to the Reflect, which may
    // be a temporary.
    ClassInfo& info_;
};

}  // namespace ws
