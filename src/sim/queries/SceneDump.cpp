/*
 * Writes a scene, or one object and all below it, as indented JSON. Both json() forms build one
 * string that writeObject() appends to, calling itself for the children. Field values are read as
 * text and quoted, so numbers and flags among them come out as JSON strings.
 */
#include "sim/queries/SceneDump.h"

#include "engine/core/EscapeControls.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace ws::sim {

namespace {

void indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Adds no comma or newline after the closing brace; the caller does, as it knows whether more
// follows.
void writeObject(std::string& out, const SceneObject& o, int depth) {
    indent(out, depth);
    // "active" is the object's own switch, while "visible" also needs its parents to be active.
    out += "{\"name\": " + jsonQuoted(o.name()) + ", \"tag\": " + jsonQuoted(o.tag()) +
           ", \"active\": " + (o.activeSelf() ? "true" : "false") +
           ", \"visible\": " + (o.activeInHierarchy() ? "true" : "false") + ",\n";
    indent(out, depth + 1);
    out += "\"components\": [";
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i];
        out += i ? ",\n" : "\n";
        indent(out, depth + 2);
        out += "{\"class\": " + jsonQuoted(c.classInfo().name) +
               ", \"enabled\": " + (c.enabled() ? "true" : "false") + ", \"fields\": {";
        const auto& fields = c.classInfo().fields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            out +=
                (f ? ", " : "") + jsonQuoted(fields[f].name) + ": " + jsonQuoted(fields[f].read(c));
        }
        out += "}}";
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket gets its own line.
    out += components.empty() ? "],\n" : "\n";
    if (!components.empty()) {
        indent(out, depth + 1);
        out += "],\n";
    }
    indent(out, depth + 1);
    out += "\"children\": [";
    const auto& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        out += i ? ",\n" : "\n";
        // Two levels deeper, because the "children" key already sits one level in.
        writeObject(out, *children[i], depth + 2);
    }
    if (!children.empty()) {
        out += "\n";
        indent(out, depth + 1);
    }
    out += "]}";
}

}  // namespace

std::string SceneDump::json(const SceneObject& object) {
    std::string out;
    writeObject(out, object, 0);
    return out + "\n";
}

std::string SceneDump::json(const Scene& scene) {
    std::string out = "{\"scene\": " + jsonQuoted(scene.name()) + ", \"objects\": [";
    const auto& roots = scene.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        out += i ? ",\n" : "\n";
        writeObject(out, *roots[i], 1);
    }
    out += roots.empty() ? "]}\n" : "\n]}\n";
    return out;
}

}  // namespace ws::sim
