#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws::sim {

// Class-level state of the game that scripts read as COMPONENT.FIELD even when no scene holds
// a component of that class, such as the level picked last, which outlives every scene.
class StaticFields {
  public:
    StaticFields();

    std::optional<std::string> read(std::string_view component, std::string_view field) const;

  private:
    struct Entry {
        std::string component;
        std::string field;
        std::function<std::string()> read;
    };
    std::vector<Entry> entries_;
};

}  // namespace ws::sim
