#include "PageSession.h"

#include <emscripten/emscripten.h>

#include "WebAudioOutput.h"
#include "engine/prefs/TextPreferenceStore.h"

namespace ws::web {
namespace {

// The game's own log lines, at the console's debug level: they are no warnings.
// clang-format off
EM_JS(void, logDebug, (const char* text), { console.debug(UTF8ToString(text)); });
// clang-format on

// Hands the preference folder to IndexedDB, merged with what another tab stored there. Sets come in
// bursts (a level's end writes several keys), so one sync runs at a time and a set during it asks
// for one more afterwards. A storage that refuses is reported once on the console; play goes on
// with the values in memory.
// clang-format off
EM_JS(void, schedulePrefsSync, (), {
    if (Module.windsockStorageLost) return;
    const sync = Module.windsockSync || (Module.windsockSync = {running: false, again: false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    sync.running = true;
    const refused = function(error) {
        if (!sync.warned) {
            sync.warned = true;
            console.warn('windsock: the browser refused to store preferences (' + error +
                         '); they are kept for this visit only');
            if (window.windsock && window.windsock.storageLost) window.windsock.storageLost();
        }
    };
    const run = function() {
        const finished = function(error) {
            if (error) refused(error);
            if (sync.again) {
                sync.again = false;
                run();
            } else {
                sync.running = false;
            }
        };
        // What another tab stored comes in first and is merged with this tab's changes, so
        // the folder handed back never drops that tab's progress; a storage that cannot be
        // read just now is not written either.
        const push = function(error) {
            if (error) {
                finished(error);
                return;
            }
            if (Module._windsock_prefs_merge) Module._windsock_prefs_merge();
            FS.syncfs(false, finished);
        };
        try {
            FS.syncfs(true, push);
        } catch (error) {
            sync.again = false;
            finished(error);
        }
    };
    run();
});
// clang-format on

}  // namespace

GameSessionOptions PageSession::options(const std::string& prefsPath, int adMode) {
    GameSessionOptions options;
    options.adMode = adMode;
    // The device log is the browser's console, at its debug level: the game's own lines are no
    // warnings.
    options.echoLog = true;
    options.setUpLog = [](DeviceLog& log) {
        log.setEchoSink([](const std::string& line) { logDebug(line.c_str()); });
    };
    options.openPrefs = [prefsPath](DeviceLog& log) {
        return std::make_unique<TextPreferenceStore>(prefsPath, log, [](std::string&) {
            schedulePrefsSync();
            return true;
        });
    };
    options.openAudio = [] { return std::make_unique<WebAudioOutput>(); };
    return options;
}

}  // namespace ws::web
