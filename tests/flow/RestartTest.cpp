#include <gtest/gtest.h>

#include <string>

#include "engine/ads/SimulatedAdHost.h"
#include "shared/SceneNames.h"
#include "support/Play.h"

namespace ws {
namespace {

using play::kStep;
using play::run;
using Outcome = SimulatedAdHost::VideoOutcome;

class Restart : public play::Fresh {};

// AdsOff is a setting of the session and not an outcome of the host, which is why this enum stands
// beside VideoOutcome.
enum class Video { AdsOff, Watched, ClosedEarly, Unavailable };

// One restart: how the level was stopped, what the video does, and the state expected after it
// settles. When reloads is false and leaveFirst is too, the old level must still be there with its
// panel up.
struct Case {
    const char* name;
    const char* handler;
    Video video;
    bool fromPause;   // the pause panel is up rather than the fail panel
    bool leaveFirst;  // the player goes to the main menu while the video runs
    bool reloads;
    float volumeAfter;  // master volume once everything has settled
    float timeScaleAfter;
};

TEST_F(Restart, EachRestartReloadsTheLevelOnlyWhenItShould) {
    // The video restarts leave the volume alone; the sound switch of the scene that opens next
    // shows sound on (nothing is stored) and turns it up again.
    const Case cases[] = {
        {"plain, ads off", "onRestart", Video::AdsOff, false, false, true, 1.0f, 1.0f},
        {"plain, watched", "onRestart", Video::Watched, false, false, true, 1.0f, 1.0f},
        {"plain, no video", "onRestart", Video::Unavailable, false, false, true, 1.0f, 1.0f},
        {"fail panel, ads off", "onrestartlvlfail", Video::AdsOff, false, false, true, 1.0f, 1.0f},
        {"fail panel, watched", "onrestartlvlfail", Video::Watched, false, false, true, 1.0f, 1.0f},
        {"fail panel, closed early", "onrestartlvlfail", Video::ClosedEarly, false, false, false,
         0.0f, 0.0f},
        {"fail panel, level left", "onrestartlvlfail", Video::Watched, false, true, false, 1.0f,
         1.0f},
        {"pause panel, ads off", "onRestartpausepanel", Video::AdsOff, true, false, true, 1.0f,
         1.0f},
        {"pause panel, watched", "onRestartpausepanel", Video::Watched, true, false, true, 1.0f,
         1.0f},
        {"pause panel, closed early", "onRestartpausepanel", Video::ClosedEarly, true, false, false,
         0.0f, 0.0f},
        {"pause panel, level left", "onRestartpausepanel", Video::Watched, true, true, false, 1.0f,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument of quiet switches the ads: 0 for the rows without them, 1 for those in
        // which the host's outcome matters.
        GameSession s(play::quiet(c.video == Video::AdsOff ? 0 : 1));
        // AdsOff falls through to Watched here. That has no effect on its rows, because with ads
        // off the request counts as watched without consulting a video.
        s.adHost().setVideoOutcome(c.video == Video::ClosedEarly   ? Outcome::ClosedEarly
                                   : c.video == Video::Unavailable ? Outcome::Unavailable
                                                                   : Outcome::Watched);
        Gamemanagermain& gm = play::openLevel(s, 2);
        gm.playbtninstrct();
        run(s, 1.0);
        if (c.fromPause) {
            gm.onpause();
        } else {
            gm.onlevelfail();
        }
        // This reference turns null once the manager is destroyed. It is needed because a restart
        // ends in a scene of the same name, so the name alone cannot show that a reload took
        // place.
        const Ref<Gamemanagermain> before(&gm);
        gm.classInfo().findHandler(c.handler)->call(gm, "");
        if (c.video == Video::AdsOff) {
            // The video counts as watched inside the request.
            EXPECT_EQ(s.engine().loadPending(), c.reloads);
        }
        if (c.leaveFirst) {
            // Called straight after the restart request, while the video is still running, so the
            // reward arrives when the player has already chosen the menu.
            gm.onmainmenu();
        }
        // Long enough for the video (3 s) and the background load.
        run(s, 4.0);

        // Both halves are needed: going to the main menu destroys the manager as well, but ends in
        // another scene.
        const bool reloaded = !before && s.engine().sceneName() == scenes::kLevel;
        EXPECT_EQ(reloaded, c.reloads);
        EXPECT_EQ(s.engine().sceneName(),
                  c.leaveFirst ? std::string(scenes::kMainmenu) : std::string(scenes::kLevel));
        EXPECT_EQ(s.engine().masterVolume(), c.volumeAfter);
        EXPECT_EQ(s.engine().clock().timeScale(), c.timeScaleAfter);
        if (!c.reloads && !c.leaveFirst) {
            // Nothing happened: the panel the player saw is still up.
            ASSERT_TRUE(before);
            EXPECT_TRUE(play::active(s, c.fromPause ? "pausepanel" : "levelfailpanel"));
        }
        if (reloaded) {
            EXPECT_FALSE(play::active(s, "levelfailpanel"));
            EXPECT_FALSE(play::active(s, "pausepanel"));
            EXPECT_TRUE(play::active(s, "Startpanelinstrctn"));
            // The picked level outlives the scene, so the reload opens level 2 again and not some
            // default.
            EXPECT_EQ(Levelsslection::LevelSelected, 2);
        }
    }
}

TEST_F(Restart, ARewardLandingAfterThePlayerLeftDoesNotOverruleThePlayerAndIsLogged) {
    struct Exit {
        const char* handler;
        std::string_view target;
    };
    const Exit exits[] = {{"onmainmenu", scenes::kMainmenu},
                          {"onbackbtninxtrct", scenes::kLevelsMenu},
                          {"onRestart", scenes::kLevel}};
    // Ten seconds of loading, longer than the video, so it lands while the level is still
    // being left; and the usual one frame, so it lands once the level is gone.
    for (const int loadFrames : {40, 1}) {
        for (const char* restart : {"onrestartlvlfail", "onRestartpausepanel"}) {
            for (const Exit& e : exits) {
                SCOPED_TRACE(std::string(restart) + ", then " + e.handler + ", loading " +
                             std::to_string(loadFrames) + " frames");
                GameSessionOptions options = play::quiet();
                options.backgroundLoadFrames = loadFrames;
                GameSession s(options);
                Gamemanagermain& gm = play::openLevel(s, 2);
                gm.playbtninstrct();
                gm.onlevelfail();
                gm.classInfo().findHandler(restart)->call(gm, "");
                gm.classInfo().findHandler(e.handler)->call(gm, "");
                run(s, 4.0);  // the video (3 s) lands
                EXPECT_EQ(
                    s.engine().log().count("Restart reward after leaving the level: no restart"),
                    1);
                run(s, 7.0);
                EXPECT_EQ(s.engine().sceneName(), e.target);
                EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
            }
        }
    }
}

// No frame runs after the handler, so this is the state between the request and the reload. The
// clock already runs again while the sound is still off from the fail and the pause.
TEST_F(Restart, PausePanelRestartHidesTheFailPanelAndLeavesThePausePanelToTheReload) {
    GameSession s(play::quiet(0));
    Gamemanagermain& gm = play::openLevel(s, 1);
    gm.onlevelfail();
    gm.onpause();
    gm.onRestartpausepanel();
    EXPECT_FALSE(play::active(s, "levelfailpanel"));
    EXPECT_TRUE(play::active(s, "pausepanel"));
    EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
    // The restart does not touch the volume; the sound comes back with the sound switch of the
    // scene that opens next.
    EXPECT_EQ(s.engine().masterVolume(), 0.0f);
}

TEST_F(Restart, LeavingHandlersRunTimeAgainAndLoadInTheBackground) {
    struct Exit {
        const char* handler;
        std::string_view target;
    };
    const Exit exits[] = {{"onbackbtninxtrct", scenes::kLevelsMenu},
                          {"onnextlevel", scenes::kLevelsMenu},
                          {"onmainmenu", scenes::kMainmenu}};
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.handler);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        // Failing stops the clock and mutes the sound, so the time scale of 1 below is the exit
        // handler's doing.
        gm.onlevelfail();
        gm.classInfo().findHandler(e.handler)->call(gm, "");
        EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
        // The load needs two frames under these options: after the first the level is still the
        // current scene, after the second the target is.
        s.runFrames(1, kStep);
        EXPECT_EQ(s.engine().sceneName(), scenes::kLevel);  // still running while it loads
        s.runFrames(1, kStep);
        EXPECT_EQ(s.engine().sceneName(), e.target);
        EXPECT_EQ(s.engine().masterVolume(), 0.0f);  // nobody restores the sound on the way out
    }
}

TEST_F(Restart, YesQuitsTheGame) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    gm.onyes();
    // Quitting is only recorded as a request on the device, so the session lives on and can be
    // asked about it.
    EXPECT_TRUE(s.engine().device().quitRequested());
}

}  // namespace
}  // namespace ws
