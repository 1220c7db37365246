/*
 * Reads static game fields through a table of component and field names, each with a function
 * called at every read, so changes show; an unlisted pair yields nullopt.
 */
#include "sim/queries/StaticFields.h"

#include "progress/Levelsslection.h"

namespace ws::sim {

StaticFields::StaticFields() {
    entries_.push_back({"Levelsslection", "LevelSelected",
                        [] { return std::to_string(Levelsslection::LevelSelected); }});
}

std::optional<std::string> StaticFields::read(std::string_view component,
                                              std::string_view field) const {
    for (const Entry& e : entries_) {
        if (e.component == component && e.field == field) {
            return e.read();
        }
    }
    return std::nullopt;
}

}  // namespace ws::sim
