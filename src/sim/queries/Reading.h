#pragma once

#include <string>

namespace ws::sim {

// What reading a value path gave: the value as text, or why there is none (an object missing
// from the scene, a component the object lacks). A missing value fails any expectation.
struct Reading {
    bool found = false;
    std::string text;

    static Reading of(std::string value) { return {true, std::move(value)}; }
    static Reading missing(std::string why) { return {false, std::move(why)}; }
    // How a failure message shows it.
    std::string shown() const { return found ? text : "<" + text + ">"; }
};

}  // namespace ws::sim
