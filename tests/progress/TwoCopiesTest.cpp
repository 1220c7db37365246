#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/BackgroundPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "presentation/mutesounds.h"
#include "progress/UnlockCount.h"
#include "shared/PrefKeys.h"
#include "support/Play.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

using play::active;
using play::kStep;

// Two copies of the game on one store file: copy A is a whole game session, copy B another
// process's store doing what its game does. What counts is what A shows and what the file holds
// once both have closed.
class TwoCopies : public play::Fresh {
  protected:
    struct Case {
        const char* name;
        int before;  // "Unlocked" when both copies start (-1: absent)
        // A's first screen, played with the file as it was.
        std::function<void(GameSession&)> openA;
        // What copy B's game saves meanwhile.
        std::function<void(PreferenceStore&)> b;
        // What A's player does next.
        std::function<void(GameSession&)> a;
        int unlocked;                             // the file's count at the end
        const char* sound;                        // the file's "Sound" at the end ("" when absent)
        std::function<void(GameSession&)> check;  // what A shows
    };

    // A's store as each front end makes it: the window's writes on a thread of its own.
    struct Store {
        const char* name;
        std::function<std::unique_ptr<PreferenceStore>(const std::string&, DeviceLog&)> open;
    };
    static const std::vector<Store>& stores() {
        static const std::vector<Store> all = {
            {"on the frame",
             [](const std::string& path, DeviceLog& log) {
                 return std::make_unique<SqlitePreferenceStore>(path, log);
             }},
            {"the window's",
             [](const std::string& path, DeviceLog& log) {
                 return std::make_unique<BackgroundPreferenceStore>(path, log);
             }},
        };
        return all;
    }

    void play(const Case& c) {
        for (const Store& store : stores()) {
            play(c, store);
        }
    }

    void play(const Case& c, const Store& store) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(store.name);
        testing::TempFolder folder;
        const std::string path = folder.file("prefs.db");
        DeviceLog log;
        log.setEcho(false);
        if (c.before != -1) {
            SqlitePreferenceStore(path, log).setInt(prefkeys::kUnlocked, c.before);
        }
        {
            GameSession a(play::quiet(0));
            a.engine().setPrefs(store.open(path, a.engine().log()));
            c.openA(a);
            {
                SqlitePreferenceStore b(path, log);
                c.b(b);
            }
            c.a(a);
            c.check(a);
        }
        SqlitePreferenceStore file(path, log);
        EXPECT_EQ(file.getInt(prefkeys::kUnlocked, -1), c.unlocked);
        EXPECT_EQ(file.getString(prefkeys::kSound), c.sound);
    }

    static void levelsMenu(GameSession& s) {
        EXPECT_TRUE(s.start("LevelsMenu"));
        s.runFrames(1, kStep);
    }
    static void mainMenu(GameSession& s) {
        EXPECT_TRUE(s.start("Mainmenu"));
        s.runFrames(1, kStep);
    }
    static void levelTwo(GameSession& s) { play::openLevel(s, 2); }
    static void levelSeven(GameSession& s) { play::openLevel(s, 7); }
    static void complete(GameSession&) { Gamemanagermain::Instance()->onlevelcomplete(); }
    static void toSix(PreferenceStore& b) {
        for (int n = 0; n < 5; ++n) {
            UnlockCount::raise(b);
        }
    }
    // Level L (2..20) is open exactly when its lock is down.
    static std::function<void(GameSession&)> shows(int count) {
        return [count](GameSession& s) {
            for (int level = 2; level <= 20; ++level) {
                SCOPED_TRACE(level);
                EXPECT_EQ(active(s, "lock" + std::to_string(level)), count < level - 1);
            }
        };
    }
    static std::function<void(GameSession&)> hears(float volume) {
        return [volume](GameSession& s) { EXPECT_EQ(s.engine().masterVolume(), volume); };
    }
};

TEST_F(TwoCopies, NeitherLosesTheOthersProgress) {
    const Case cases[] = {
        {"A unlocks by video after B unlocked up to 6", 1, levelsMenu, toSix,
         [](GameSession&) { Levelsslection::Instance()->UnlockLevel_ByAd(); }, 7, "", shows(7)},
        {"A replays level 2 while B unlocked up to 6", 1, levelTwo, toSix, complete, 6, "",
         [](GameSession& s) { EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), 6); }},
        {"A finishes level 7, the highest B opened", 1, levelSeven, toSix, complete, 7, "",
         [](GameSession& s) { EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), 7); }},
        {"the level-select screen A opens shows what B unlocked", 1, mainMenu, toSix, levelsMenu, 6,
         "", shows(6)},
        {"B finishes its highest level while A is on the menu", 3, mainMenu,
         [](PreferenceStore& b) { UnlockCount::complete(b, 4); }, levelsMenu, 4, "", shows(4)},
        {"the main menu A opens plays muted after B muted", 2, levelsMenu,
         [](PreferenceStore& b) { b.setString(prefkeys::kSound, "muted"); }, mainMenu, 2, "muted",
         hears(0.0f)},
        {"A's switch unmutes what B muted", 2, levelsMenu,
         [](PreferenceStore& b) { b.setString(prefkeys::kSound, "muted"); },
         [](GameSession& s) {
             mainMenu(s);
             play::waitForCover(s);
             EXPECT_EQ(play::tap(s, "onClick"), "onClick");
         },
         2, "enabled", hears(1.0f)},
    };
    for (const Case& c : cases) {
        play(c);
    }
}

}  // namespace
}  // namespace ws
