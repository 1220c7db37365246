/*
 * Turns typed field values into text and stores authored std::any values in fields, choosing the
 * conversion at compile time from the field's type. The two directions are not inverses: of()
 * produces text, while assign() takes typed values and parses nothing. Both recurse, of() into
 * vector elements and the target of a Ref, assign() through a raw pointer when the field is a Ref.
 * Reflect binds both to each field it registers, so such a field's type must compile in either
 * direction.
 */
#pragma once

#include <any>
#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Portability.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ws {

// Text forms of field values as the scenario runner and dumps show them: numbers in their
// shortest exact form, vectors as space-separated numbers, references as the object's path.
namespace fieldtext {

inline std::string number(double v) {
    char buf[32];
    // No terminator is written, so the string ends at res.ptr; the longest shortest-form double
    // takes 24 characters.
    auto res = port::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
// Kept apart from the double overload because widening first would show 0.1f as
// 0.10000000149011612 instead of 0.1.
inline std::string number(float v) {
    char buf[32];
    auto res = port::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

template <class T>
struct RefTraits : std::false_type {};
template <class U>
struct RefTraits<Ref<U>> : std::true_type {
    using Target = U;
};

// Declared early because ofVector() and of() call each other.
template <class T>
std::string of(const T& v);

template <class T>
std::string ofVector(const std::vector<T>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i ? ", " : "") + of(items[i]);
    }
    return out + "]";
}

template <class T>
std::string of(const T& v) {
    // Must precede the integral branch, since bool is an integral type and would print as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return number(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return number(v.x) + " " + number(v.y);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return number(v.x) + " " + number(v.y) + " " + number(v.z);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return number(v.x) + " " + number(v.y) + " " + number(v.z) + " " + number(v.w);
    } else if constexpr (RefTraits<T>::value) {
        // A handle reads like the pointer it resolves to: "null" once its object is gone.
        return of(v.get());
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (v == nullptr) {
            return "null";
        }
        if constexpr (std::is_base_of_v<SceneObject, Pointee>) {
            return v->path();
        } else if constexpr (std::is_base_of_v<Component, Pointee>) {
            return v->object().path();
        } else if constexpr (requires { v->name(); }) {
            return std::string(v->name());
        } else {
            return "set";
        }
    } else if constexpr (requires {
                             v.size();
                             v.begin();
                         }) {
        return ofVector(v);
    } else {
        // A type no branch handles still compiles and shows this mark.
        return "?";
    }
}

// Assigns an authored value to a field of type T, allowing the obvious conversions (a double
// literal into a float field, a SceneObject* or Component* into a typed component reference or
// a handle to one).
template <class T>
bool assign(T& field, const std::any& value) {
    // any_cast matches the stored type exactly, so an int authored for a float field falls through
    // to the conversions below.
    if (const T* exact = std::any_cast<T>(&value)) {
        field = *exact;
        return true;
    }
    // A bool field takes only a stored bool. For an integer field the casts drop the fraction: 2.9
    // becomes 2.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (const double* d = std::any_cast<double>(&value)) {
            field = static_cast<T>(*d);
            return true;
        }
        if (const int* i = std::any_cast<int>(&value)) {
            field = static_cast<T>(*i);
            return true;
        }
        if (const float* f = std::any_cast<float>(&value)) {
            field = static_cast<T>(*f);
            return true;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const char* const* s = std::any_cast<const char*>(&value)) {
            field = *s;
            return true;
        }
    } else if constexpr (RefTraits<T>::value) {
        // Goes through a raw pointer first, so a handle accepts the same nulls and component
        // casts; on failure the old handle stays.
        typename RefTraits<T>::Target* target = nullptr;
        if (assign(target, value)) {
            field = T(target);
            return true;
        }
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (value.type() == typeid(std::nullptr_t)) {
            field = nullptr;
            return true;
        }
        if constexpr (std::is_base_of_v<Component, Pointee>) {
            if (Component* const* c = std::any_cast<Component*>(&value)) {
                auto* typed = dynamic_cast<T>(*c);
                // dynamic_cast also gives null for a component of the wrong class, so null is
                // stored only if it was authored; a mismatch leaves the field unchanged.
                if (typed || *c == nullptr) {
                    field = typed;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace fieldtext
}  // namespace ws
