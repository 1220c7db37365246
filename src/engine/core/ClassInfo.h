#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class Component;

// A field of a component class, reachable by name: read as text for inspection (the scenario
// runner, dumps), written by scene authoring.
struct FieldInfo {
    std::string name;
    std::function<std::string(const Component&)> read;
    // False when the value's type does not fit the field.
    std::function<bool(Component&, const std::any&)> write;
};

// A handler of a component class, reachable by name: buttons bind to it, delayed calls name it,
// the scenario runner calls it. A handler either takes one string argument or none.
struct HandlerInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const std::string&)> call;
    // Whether `member` (a member function pointer in a std::any) is the one registered here, so
    // code can bind to a handler by its member function and still be known by its name.
    std::function<bool(const std::any&)> is;
};

// What the runtime knows of one component class: its name, fields and handlers.
class ClassInfo {
  public:
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    const FieldInfo* findField(std::string_view fieldName) const {
        for (const FieldInfo& f : fields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
        return nullptr;
    }
    const HandlerInfo* findHandlerOf(const std::any& member) const {
        for (const HandlerInfo& h : handlers) {
            if (h.is && h.is(member)) {
                return &h;
            }
        }
        return nullptr;
    }
    const HandlerInfo* findHandler(std::string_view handlerName) const {
        for (const HandlerInfo& h : handlers) {
            if (h.name == handlerName) {
                return &h;
            }
        }
        return nullptr;
    }
};

}  // namespace ws
