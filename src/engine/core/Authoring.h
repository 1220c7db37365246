#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace ws {

// Scene authoring writes fields by name, private ones included, the way a level designer sets
// them on a component. A name the class does not have, or a value of the wrong type, is a fault
// of the scene: it is logged with the class and field, and the field keeps its value.
inline bool setField(Component& component, std::string_view field, std::any value) {
    const FieldInfo* info = component.classInfo().findField(field);
    if (info && info->write(component, value)) {
        return true;
    }
    component.object().engine().log().write(
        std::string(info ? "Wrong type of value for field " : "Unknown field ") +
        component.classInfo().name + "." + std::string(field) + " on \"" +
        component.object().path() + "\"");
    return false;
}

// Reads a field as text, as the scenario runner shows it; empty when the class has no such field.
inline std::string fieldText(const Component& component, std::string_view field) {
    const FieldInfo* info = component.classInfo().findField(field);
    return info ? info->read(component) : std::string();
}

}  // namespace ws
