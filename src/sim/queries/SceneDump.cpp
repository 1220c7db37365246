/*
 * Builds the JSON text by hand in one growing string, going down the tree depth first. Both json()
 * forms hand their objects to writeObject, which calls itself for children and adds two levels of
 * indent each time. Names, tags and field values pass through quote(), which keeps the result
 * valid JSON whatever characters they hold.
 */
#include "sim/queries/SceneDump.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace ws::sim {

namespace {

void indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Ends without a comma or newline, because only the caller knows whether a sibling follows.
void writeObject(std::string& out, const SceneObject& o, int depth) {
    indent(out, depth);
    out += "{\"name\": " + SceneDump::quote(o.name()) + ", \"tag\": " + SceneDump::quote(o.tag()) +
           ", \"active\": " + (o.activeSelf() ? "true" : "false") +
           ", \"visible\": " + (o.activeInHierarchy() ? "true" : "false") + ",\n";
    indent(out, depth + 1);
    out += "\"components\": [";
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i];
        // The separator is written before each element, so the first gets only a line break and no
        // comma trails the last.
        out += i ? ",\n" : "\n";
        indent(out, depth + 2);
        out += "{\"class\": " + SceneDump::quote(c.classInfo().name) +
               ", \"enabled\": " + (c.enabled() ? "true" : "false") + ", \"fields\": {";
        const auto& fields = c.classInfo().fields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            // Field values are written as JSON strings, even when they are numbers or flags.
            out += (f ? ", " : "") + SceneDump::quote(fields[f].name) + ": " +
                   SceneDump::quote(fields[f].read(c));
        }
        out += "}}";
    }
    // An empty list closes on the same line as its opening bracket; otherwise the bracket gets a
    // line of its own.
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
        writeObject(out, *children[i], depth + 2);
    }
    if (!children.empty()) {
        out += "\n";
        indent(out, depth + 1);
    }
    out += "]}";
}

}  // namespace

// Going through unsigned char keeps bytes from 0x80 up from turning negative and being taken for
// control characters, so UTF-8 text is copied unchanged. Other control characters become a
// four-digit escape: byte 0x1b ends in 001b.
std::string SceneDump::quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string SceneDump::json(const SceneObject& object) {
    std::string out;
    writeObject(out, object, 0);
    return out + "\n";
}

std::string SceneDump::json(const Scene& scene) {
    std::string out = "{\"scene\": " + quote(scene.name()) + ", \"objects\": [";
    const auto& roots = scene.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        out += i ? ",\n" : "\n";
        writeObject(out, *roots[i], 1);
    }
    out += roots.empty() ? "]}\n" : "\n]}\n";
    return out;
}

}  // namespace ws::sim
