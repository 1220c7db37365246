/*
 * Runs one table of writes against the in-memory and SQLite preference stores and checks that a
 * value comes back with the type it was stored as. Each row works on a store of its own: write()
 * changes it, the SqliteReopened variant then closes and reopens the file, and getInt(),
 * getString() and find() are compared with the row. Reading under the wrong type gives the default
 * or an empty string and never converts. No row may leave a line in the log.
 */
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DeviceLog.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

// Every backend must follow the same rules, and the file store must follow them again after the
// values have been through the disk, where SQLite would gladly turn "42" into 42.
enum class Backend { Memory, Sqlite, SqliteReopened };

// Becomes the last part of the test's name, so each value needs its own text made of letters,
// digits or underscores.
std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    switch (info.param) {
        case Backend::Memory:
            return "Memory";
        case Backend::Sqlite:
            return "Sqlite";
        case Backend::SqliteReopened:
            return "SqliteReopened";
    }
    return "Unknown";
}

struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    int expectedInt;  // read with the default 7
    // Empty for a missing key, an int and a stored empty text alike; expectedFind is what tells
    // these apart.
    std::string expectedString;
    std::optional<PreferenceValue> expectedFind;
};

// Built once at first use and shared by the backend variants, so a row must keep no state between
// runs.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"absent", [](PreferenceStore&) {}, 7, "", std::nullopt},
        {"int", [](PreferenceStore& s) { s.setInt("k", 5); }, 5, "", 5},
        {"zero int is present", [](PreferenceStore& s) { s.setInt("k", 0); }, 0, "", 0},
        {"int min", [](PreferenceStore& s) { s.setInt("k", INT_MIN); }, INT_MIN, "", INT_MIN},
        {"int max", [](PreferenceStore& s) { s.setInt("k", INT_MAX); }, INT_MAX, "", INT_MAX},
        {"string", [](PreferenceStore& s) { s.setString("k", "muted"); }, 7, "muted",
         std::string("muted")},
        {"numeric text stays text", [](PreferenceStore& s) { s.setString("k", "42"); }, 7, "42",
         std::string("42")},
        {"empty string is present", [](PreferenceStore& s) { s.setString("k", ""); }, 7, "",
         std::string()},
        {"empty view without storage",
         [](PreferenceStore& s) { s.setString("k", std::string_view()); }, 7, "", std::string()},
        {"int then string",
         [](PreferenceStore& s) {
             s.setInt("k", 3);
             s.setString("k", "enabled");
         },
         7, "enabled", std::string("enabled")},
        {"string then int",
         [](PreferenceStore& s) {
             // Long enough to need memory of its own in common std::string implementations, so the
             // int must replace a value that owns storage.
             s.setString("k", "a longer text than fits in place");
             s.setInt("k", -9);
         },
         -9, "", -9},
        {"last write wins",
         [](PreferenceStore& s) {
             s.setInt("k", 1);
             s.setInt("k", 2);
         },
         2, "", 2},
        {"other key untouched", [](PreferenceStore& s) { s.setInt("kk", 1); }, 7, "", std::nullopt},
        {"clear",
         [](PreferenceStore& s) {
             s.setInt("k", 1);
             s.setString("j", "x");
             s.clear();
         },
         7, "", std::nullopt},
        {"write after clear",
         [](PreferenceStore& s) {
             s.setInt("k", 1);
             s.clear();
             s.setString("k", "x");
         },
         7, "x", std::string("x")},
    };
    return table;
}

class PreferenceTypeRules : public ::testing::TestWithParam<Backend> {
  protected:
    PreferenceTypeRules() { log_.setEcho(false); }

    // The name matters to the SQLite variants only. Opening the same name again within one test
    // reaches the same file, which the reopening variant relies on.
    std::unique_ptr<PreferenceStore> open(const std::string& name) {
        if (GetParam() == Backend::Memory) {
            return std::make_unique<MemoryPreferenceStore>();
        }
        return std::make_unique<SqlitePreferenceStore>(folder_.file(name), log_);
    }

    testing::TempFolder folder_;
    DeviceLog log_;
};

TEST_P(PreferenceTypeRules, EachValueKeepsItsType) {
    int index = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A file per row keeps the values of one row from showing up in the next.
        const std::string file = "case" + std::to_string(index++) + ".db";
        std::unique_ptr<PreferenceStore> store = open(file);
        c.write(*store);
        if (GetParam() == Backend::SqliteReopened) {
            // Closes the first store before the second one opens the file; a plain assignment
            // would construct the new store while the old one is still open.
            store.reset();
            store = open(file);
        }
        EXPECT_EQ(store->getInt("k", 7), c.expectedInt);
        EXPECT_EQ(store->getString("k"), c.expectedString);
        EXPECT_EQ(store->find("k"), c.expectedFind);
    }
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceTypeRules,
                         ::testing::Values(Backend::Memory, Backend::Sqlite,
                                           Backend::SqliteReopened),
                         backendName);

}  // namespace
}  // namespace ws
