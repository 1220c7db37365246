/*
 * Drives the game frame by frame and measures it. A frame queues any scripted mouse and key input
 * as SDL events, drains the event queue, advances the host frame, draws the scene and overlay, and
 * finally swaps buffers. Scripted input thus takes the same path as a player's and must be queued
 * before the events are pumped. The benchmark repeats that frame untimed until memory and script
 * have settled, times it, then times bare clears as a baseline and starts a second process to
 * compare peak memory.
 */
#include "GameLoop.h"

#include <GL/glcorearb.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <glm/common.hpp>
#include <optional>
#include <stdexcept>

#ifdef WINDSOCK_COUNTS_ALLOCATIONS
#include "AllocationCounter.h"
#endif
#include "FrameStats.h"
#include "SdlAudioOutput.h"
#include "engine/core/EscapeControls.h"
#include "engine/core/SceneObject.h"
#include "frontend/ui/UiListWriter.h"
#include "progress/Levelsslection.h"
#include "shared/SceneNames.h"

namespace ws::desktop {
namespace {

// Heap allocations so far where the build counts them (windsock-bench); the game itself keeps
// the standard operator new.
std::optional<std::uint64_t> allocationsSoFar() {
#ifdef WINDSOCK_COUNTS_ALLOCATIONS
    return ws::bench::allocations();
#else
    return std::nullopt;
#endif
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// CPU time of every thread of the process (the software rasteriser's included), in ms: on a
/// shared machine it holds steadier than the wall clock, which waits for other work.
double processCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

// The first two numbers in statm are the total and the resident size in pages. With 4096-byte
// pages the factor is 4, so 2560 resident pages give 10240 KiB. An unreadable file gives 0.
long residentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

namespace {

// Chinese texts the game shows beyond the font's common set, such as the reward toast.
constexpr const char* kExtraGlyphs = "恭喜获得奖励";

const char* cjkFontPath() {
    if (const char* chosen = std::getenv("WINDSOCK_CJK_FONT")) {
        return chosen;
    }
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

}  // namespace

// Needs the window's GL context to be current, since it queries the renderer here. The command
// line is kept by reference and read on every frame, so it must outlive the loop, as must the
// window. Overrides from the command line are put in place before applySettings, and the engine
// starts last, once its input source is set.
GameLoop::GameLoop(DesktopWindow& window, const CommandLine& options)
    : window_(window),
      options_(options),
      controls_(options.invertPitch),
      session_(DesktopSession::options(options.prefsPath, options.adMode, options.logPath)),
      frame_(session_.engine(), session_.adHost(), controls_, keyNames_, *this,
             frontend::SettingsPage::Parts{}),
      overlay_(window, cjkFontPath(), kExtraGlyphs),
      holdStage_(options.holds.size(), 0) {
    Engine& engine = session_.engine();
    engine.setInputSource(&controls_);
    if (options.noAssists) {
        controls_.forceNoAssists();
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    frame_.renderScale().setSoftware(renderer != nullptr &&
                                     frontend::RenderScale::softwareRasteriser(renderer));
    if (options.renderScale) {
        frame_.forceRenderScale(*options.renderScale);
    }
    frame_.applySettings(false);
    // Screenshots and benchmarks run unattended under a virtual display.
    controls_.setPauseOnFocusLoss(!options.screenshotPath && options.benchFrames == 0);
    // With neither option the game starts at the splash scene. A level of 3 alone selects level 3
    // and starts the level scene; together with a scene name it still selects level 3, but the
    // named scene wins.
    std::string_view first = options.scene.empty() ? scenes::kSplash : options.scene;
    if (options.level > 0) {
        Levelsslection::LevelSelected = options.level;
        if (options.scene.empty()) {
            first = scenes::kLevel;
        }
    }
    if (!engine.start(first)) {
        throw std::runtime_error("no scene named '" + std::string(first) + "'");
    }
}

// Drains the whole queue even after a quit event, so input that arrived with it is still delivered
// before the caller hears false. The overlay sees each event first, whoever else handles it.
bool GameLoop::pumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        overlay_.handleEvent(event);
        // While the settings page is open its keys and buttons are its own.
        const bool press = event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
        frontend::SettingsPage& settingsPage = frame_.settingsPage();
        // Asked anew for each event, because an earlier one in the same batch may have opened or
        // closed the page. Only presses are diverted: releases still reach the controls, so a key
        // held down when the page opened does not stay pressed there. Key repeats are dropped
        // while the page is open.
        if (settingsPage.isOpen() && press) {
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                settingsPage.pressKey(static_cast<frontend::KeyCode>(event.key.keysym.scancode));
            } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                settingsPage.pressButton(static_cast<frontend::PadButton>(event.cbutton.button));
            }
        } else {
            controls_.handleEvent(event);
        }
        if (event.type == SDL_QUIT) {
            open = false;
        }
        // A player who leaves the window may not come back to it: what the game saved lands now.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            session_.engine().prefs().flush();
        }
        // Works whether or not the settings page is open. Ignoring repeats keeps a held F11 from
        // flipping the window back and forth.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
            event.key.repeat == 0) {
            window_.toggleFullscreen();
        }
    }
    return open;
}

// The size is asked for on every frame, so a resize or fullscreen switch takes effect at once. The
// overlay is drawn after the scene so that it lies on top, and what it returns is routed back to
// the host frame. Swapping is left to the caller, which lets run() capture the picture first.
void GameLoop::present() {
    const glm::ivec2 screen = window_.drawableSize();
    sceneTarget_.render(renderer_, frame_.draw(), screen, frame_.renderScale());
    frame_.route(overlay_.draw(frame_.ui()));
}

void GameLoop::keepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void GameLoop::setPlayerVolume(float volume) {
    // With any other kind of audio output, or none, the cast gives null and the volume change is
    // ignored.
    if (auto* audio = dynamic_cast<SdlAudioOutput*>(session_.engine().audioOutput())) {
        audio->setPlayerVolume(volume);
    }
}

frontend::ControlHints::Device GameLoop::controlDevice() const {
    // A connected controller takes precedence, even if the player is using the keyboard.
    return controls_.hasController() ? frontend::ControlHints::Device::Controller
                                     : frontend::ControlHints::Device::Keyboard;
}

void GameLoop::setTextScale(float scale) {
    overlay_.setTextScale(scale);
}

// Takes the real duration in seconds, not the clamped or fixed step the game advances by, since
// the scale has to follow what drawing really costs.
void GameLoop::judgeFrame(double seconds) {
    if (frame_.renderScale().addFrame(seconds)) {
        std::fprintf(stderr, "windsock: %s\n", frame_.renderScale().said().c_str());
    }
}

// Makes one step of the current click per call, so it must be called once a frame. Clicks run
// strictly in list order: a later one waits until the one before it has been released, even if its
// time has already come.
void GameLoop::scheduleClick() {
    if (clickIndex_ >= options_.clicks.size() ||
        session_.engine().clock().realTime() < options_.clicks[clickIndex_].atSeconds) {
        return;
    }
    // As a pointer would: press where it is, for a drag slide along over a few frames with the
    // button held, then let go.
    const CommandLine::Click& click = options_.clicks[clickIndex_];
    constexpr int kDragSteps = 8;
    // A plain click has a slide of 0, so step 0 presses and step 1 releases. A drag presses on
    // steps 0 to 8, moving from 0/8 to 8/8 of the way, and releases on step 9 at the end point.
    const int slide = click.to ? kDragSteps : 0;
    // The minimum holds the release step at the end point instead of running past it, and the
    // maximum avoids dividing 0 by 0 for a plain click.
    const float along =
        static_cast<float>(std::min(clickStep_, slide)) / static_cast<float>(std::max(slide, 1));
    const glm::vec2 point = click.to ? glm::mix(click.point, *click.to, along) : click.point;
    const bool release = clickStep_ == slide + 1;

    const glm::ivec2 at(overlay_.toWindow(frame_.ui(), point));
    // Warping moves SDL's own pointer position, which the backend may read directly; the motion
    // event tells the handlers that only listen to the queue.
    SDL_WarpMouseInWindow(window_.sdlWindow(), at.x, at.y);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_.sdlWindow());
    event.motion.state = release ? 0 : SDL_BUTTON_LMASK;
    event.motion.x = at.x;
    event.motion.y = at.y;
    SDL_PushEvent(&event);
    // This ImGui backend reads the held button from SDL's pointer state and only latches a press
    // event for its frame, so a scripted drag presses again on every frame it holds.
    event = SDL_Event{};
    event.type = release ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(window_.sdlWindow());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = release ? SDL_RELEASED : SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
    if (release) {
        ++clickIndex_;
        clickStep_ = 0;
    } else {
        ++clickStep_;
    }
}

// Holds are independent of each other and may overlap. A hold from 2.0 to 3.0 is pressed on the
// first frame at or after 2.0 s and released on the first at or after 3.0 s.
void GameLoop::scheduleHolds() {
    const double now = session_.engine().clock().realTime();
    for (std::size_t i = 0; i < options_.holds.size(); ++i) {
        const CommandLine::Hold& hold = options_.holds[i];
        int& stage = holdStage_[i];
        // Both tests use the stage as it was on entry, so a call makes at most one change per
        // hold. Even a hold whose whole span falls between two frames is pressed on one frame and
        // released on the next.
        const bool press = stage == 0 && now >= hold.fromSeconds;
        const bool release = stage == 1 && now >= hold.toSeconds;
        if (!press && !release) {
            continue;
        }
        SDL_Event event{};
        event.type = press ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(window_.sdlWindow());
        event.key.state = press ? SDL_PRESSED : SDL_RELEASED;
        // SDL gives the unknown scancode for a name it does not recognise. The events are still
        // sent and the stage still advances, so the benchmark's warm-up does not wait forever on
        // such a hold.
        event.key.keysym.scancode = SDL_GetScancodeFromName(hold.key.c_str());
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        SDL_PushEvent(&event);
        ++stage;
    }
}

void GameLoop::printState() {
    Engine& engine = session_.engine();
    std::printf("scene: %s\n", engine.sceneName().c_str());
    bool done = false;
    // The walk is not cut short, so the flag makes later objects return early and only the first
    // active aircraft is printed.
    engine.scene().forEach([&](const SceneObject& object) {
        const Component* aircraft = object.findComponent("Aircraft");
        if (done || aircraft == nullptr || !object.activeInHierarchy()) {
            return;
        }
        done = true;
        std::printf("aircraft: %s", object.name().c_str());
        for (const char* field : {"throttleInput", "airspeed", "altitude", "onGround"}) {
            // A field the class does not have is left out of the line, without an error.
            if (const FieldInfo* f = aircraft->classInfo().findField(field)) {
                std::printf(" %s=%s", field, f->read(*aircraft).c_str());
            }
        }
        std::printf("\n");
    });
    const bool failed = frame_.sceneUi().hud().failure != HudReadout::Failure::None;
    std::printf("failed panel: %s\n", frame_.sceneUi().failedPanelHeld() ? "held for the crash"
                                      : failed                           ? "shown"
                                                                         : "down");
    std::printf("notice: %s\n",
                engine.prefs().keepsChanges() ? "none" : frontend::HostFrame::kNoStoreNotice);
    std::printf("ui: smallest text %.1f px, %zu items\n",
                static_cast<double>(overlay_.smallestTextPixels()), frame_.ui().items.size());
    const frontend::PlayerSettings& s = frame_.settingsPage().settings();
    // Loaded afresh from the preferences, so the output shows the volume in use beside the one
    // stored.
    const frontend::PlayerSettings stored =
        frontend::PlayerSettings::load(engine.prefs(), keyNames_);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.756 prints as 76, where plain
    // truncation would give 75.
    std::printf("settings: volume=%d invertpitch=%s camera=%s stored-volume=%d\n",
                static_cast<int>(s.volume * 100.0f + 0.5f), s.invertPitch ? "on" : "off",
                s.cockpit ? "cockpit" : "chase", static_cast<int>(stored.volume * 100.0f + 0.5f));
}

// Returns 0 after a normal end and 1 if the screenshot could not be written. Every way out of the
// loop leads past the state print-out, including a closed window.
int GameLoop::run() {
    Engine& engine = session_.engine();
    // Scripted runs advance by the same step on every frame, so their result does not depend on
    // the machine's speed, and with vsync off they do not wait for the display either.
    const bool fixedStep =
        options_.screenshotPath.has_value() || !options_.clicks.empty() || !options_.holds.empty();
    window_.setVsync(!fixedStep);
    auto last = Clock::now();
    int status = 0;
    while (true) {
        scheduleClick();
        scheduleHolds();
        if (!pumpEvents()) {
            break;
        }
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        judgeFrame(real);
        // A stall of 0.75 s advances the game by only 0.1 s, while judgeFrame above still receives
        // the full 0.75.
        frame_.advance(fixedStep ? kFixedFrameSeconds : std::clamp(real, 0.0, kMaxFrameSeconds));
        present();
        if (options_.screenshotPath &&
            engine.clock().realTime() >= options_.screenshotAfterSeconds) {
            screenshot_.capture(window_.drawableSize());
            if (!screenshot_.writePng(*options_.screenshotPath)) {
                status = 1;
            } else {
                std::fprintf(stderr, "windsock: saved %s\n",
                             escapeControls(*options_.screenshotPath).c_str());
            }
            break;
        }
        window_.swap();
        // Asked after the swap, so the last frame drawn before the game quits is still shown.
        if (engine.device().quitRequested()) {
            break;
        }
    }
    if (options_.printSceneAtExit) {
        printState();
    }
    return status;
}

// Needs a positive frame count, since the per-frame averages divide by it. Returns 1 if a quit
// event arrives in any of its loops, in which case no results are printed.
int GameLoop::benchmark(int frames, long windowKiB) {
    // Waiting for the display's refresh would hide the real cost of a frame. If the driver
    // refuses, the benchmark still runs after saying so.
    if (!window_.setVsync(false)) {
        std::fprintf(stderr, "windsock: the driver offers no swap-interval control\n");
    }
    const long loadedKiB = residentKiB();
    // Past the loading covers and first allocations: two seconds of game, or until the scripted
    // clicks and key holds are done, so a flight can be timed (--click to play, --hold to fly).
    // Auto's render scale settles on the way, from the real frame times.
    const auto scripted = [this] {
        // A hold counts as finished at stage 2, once its release has been queued.
        const bool holding =
            std::any_of(holdStage_.begin(), holdStage_.end(), [](int stage) { return stage < 2; });
        return clickIndex_ < options_.clicks.size() || holding;
    };
    // SDL turns SIGINT and SIGTERM into a quit event: each loop ends on it, as the game's does.
    const auto stopped = [] {
        std::fprintf(stderr, "windsock: stopped before the benchmark finished\n");
        return 1;
    };
    auto last = Clock::now();
    // 120 frames of 1/60 s make the two seconds; a longer script extends the warm-up. The timed
    // loop below queues no scripted input, so the script has to be finished here.
    for (int i = 0; i < 120 || scripted(); ++i) {
        scheduleClick();
        scheduleHolds();
        if (!pumpEvents()) {
            return stopped();
        }
        frame_.advance(kFixedFrameSeconds);
        present();
        window_.swap();
        const auto now = Clock::now();
        judgeFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    const long warmKiB = residentKiB();
    frontend::RenderScale& scale = frame_.renderScale();
    const int settledPercent = scale.percent();
    int changes = 0;
    // Both collectors reserve room for all their samples before the allocation count is read, so
    // storing the timings adds nothing to it.
    FrameStats whole(static_cast<std::size_t>(frames));
    FrameStats game(static_cast<std::size_t>(frames));
    const std::optional<std::uint64_t> allocationsBefore = allocationsSoFar();
    const double frameCpuStart = processCpuMilliseconds();
    for (int i = 0; i < frames; ++i) {
        const auto frameStart = Clock::now();
        if (!pumpEvents()) {
            return stopped();
        }
        const auto gameStart = Clock::now();
        frame_.advance(kFixedFrameSeconds);
        // Covers only the host frame's advance; event handling, drawing and the swap count towards
        // the whole frame alone.
        game.add(millisecondsSince(gameStart));
        present();
        window_.swap();
        // GL commands may still be queued when the swap returns. Waiting for them charges each
        // frame with its own drawing instead of passing it on to the next.
        glFinish();
        const double milliseconds = millisecondsSince(frameStart);
        whole.add(milliseconds);
        // Calls addFrame directly instead of judgeFrame, so that changes are counted for the
        // report and nothing is written to stderr between timed frames.
        changes += scale.addFrame(milliseconds / 1000.0) ? 1 : 0;
    }
    // Read before the next collector is created, whose reserve would otherwise be counted too.
    const std::optional<std::uint64_t> allocationsAfter = allocationsSoFar();
    const double frameCpu = (processCpuMilliseconds() - frameCpuStart) / frames;
    FrameStats bare(static_cast<std::size_t>(frames));
    const double bareCpuStart = processCpuMilliseconds();
    // The baseline keeps the event pump, swap and glFinish of the timed frame and replaces the
    // game and its drawing with a clear, so the ratio shows what the game adds to the unavoidable
    // cost of a frame.
    for (int i = 0; i < frames; ++i) {
        const auto frameStart = Clock::now();
        if (!pumpEvents()) {
            return stopped();
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window_.swap();
        glFinish();
        bare.add(millisecondsSince(frameStart));
    }
    const double bareCpu = (processCpuMilliseconds() - bareCpuStart) / frames;
    const long peakKiB = peakResidentKiB();
    const glm::ivec2 size = window_.drawableSize();
    std::printf("bench: %dx%d, scene %s, %d frames each, %s\n", size.x, size.y,
                session_.engine().sceneName().c_str(), frames,
                frontend::GlRenderer::describeContext().c_str());
    const frontend::DrawList& draw = frame_.draw();
    const auto zones = std::count_if(draw.meshes.begin(), draw.meshes.end(),
                                     [](const frontend::MeshItem& m) { return m.translucent; });
    std::printf("bench: %zu meshes (%td translucent), %zu billboards, %zu lights, %zu ui items\n",
                draw.meshes.size(), zones, draw.billboards.size(), draw.lights.size(),
                frame_.ui().items.size());
    const glm::ivec2 scene = scale.sceneSize(size);
    std::printf(
        "bench: render scale %s, settled on %d%% (scene %dx%d) before the timed frames, "
        "%d%% at their end%s, %d change%s while timed\n",
        scale.choice() == frontend::RenderScale::kAuto ? "Auto" : "fixed", settledPercent, scene.x,
        scene.y, scale.percent(), scale.lampLight() ? "" : " (lamps lighting nothing in daylight)",
        changes, changes == 1 ? "" : "s");
    std::printf(
        "bench: frame median %.2f ms, 95th percentile %.2f ms (goal: 95th percentile "
        "<= 16.7 ms)\n",
        whole.median(), whole.percentile(0.95));
    std::printf("bench: clear-and-swap median %.2f ms, 95th percentile %.2f ms\n", bare.median(),
                bare.percentile(0.95));
    // The floor of 1e-6 avoids a division by zero. Medians of 8 ms and 2 ms print as 4.00.
    std::printf("bench: frame / clear-and-swap = %.2f (medians)\n",
                whole.median() / std::max(bare.median(), 1e-6));
    std::printf("bench: CPU per frame, all threads: %.2f ms, clear-and-swap %.2f ms, ratio %.2f\n",
                frameCpu, bareCpu, frameCpu / std::max(bareCpu, 1e-6));
    std::printf("bench: game work (input, engine frame, scene translation) median %.3f ms\n",
                game.median());
    if (allocationsBefore && allocationsAfter) {
        std::printf("bench: %.2f heap allocations per frame (operator new)\n",
                    static_cast<double>(*allocationsAfter - *allocationsBefore) / frames);
    } else {
        std::printf(
            "bench: heap allocations not counted by this build (windsock-bench counts them)\n");
    }
    std::printf(
        "bench: resident memory: %.1f MiB with the window open, %.1f MiB with the game "
        "loaded, %.1f MiB once the scene had been drawn\n",
        static_cast<double>(windowKiB) / 1024.0, static_cast<double>(loadedKiB) / 1024.0,
        static_cast<double>(warmKiB) / 1024.0);
    // Runs after both timed loops, so the second process cannot compete with them for the machine.
    const long floorKiB = bareWindowPeakKiB(frames);
    if (floorKiB > 0) {
        std::printf("bench: peak memory %.1f MiB, bare window %.1f MiB, ratio %.2f (goal <= 1.5)\n",
                    static_cast<double>(peakKiB) / 1024.0, static_cast<double>(floorKiB) / 1024.0,
                    static_cast<double>(peakKiB) / static_cast<double>(floorKiB));
    } else {
        std::printf("bench: peak memory %.1f MiB (the bare window did not run)\n",
                    static_cast<double>(peakKiB) / 1024.0);
    }
    return 0;
}

// Every failure along the way, from creating the pipe to parsing the answer, gives 0, which the
// caller reports as a bare window that did not run.
long GameLoop::bareWindowPeakKiB(int frames) {
    // The same program with the same window size and GL context, drawing nothing, in a process
    // of its own; it says its peak on its standard output, which comes back through a pipe.
    GLint samples = 0;
    // Asks the context what it actually got, which can be fewer samples than requested. Passing
    // that number on gives the child matching buffers.
    glGetIntegerv(GL_SAMPLES, &samples);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &width, &height);
    // argv takes pointers to writable characters, hence the non-const strings and arrays. They
    // must stay alive and unchanged until posix_spawn returns.
    std::string count = std::to_string(frames);
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::string msaa = std::to_string(samples);
    char program[] = "windsock";
    char bareOption[] = "--bare-window";
    char sizeOption[] = "--size";
    char msaaOption[] = "--msaa";
    char* argv[] = {program,     bareOption, count.data(), sizeOption,
                    size.data(), msaaOption, msaa.data(),  nullptr};
    int out[2] = {-1, -1};
    if (pipe(out) != 0) {
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const bool spawned =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end before reading: while any copy is open, read()
    // would never report the end of the output and the loop would hang.
    close(out[1]);
    std::string said;
    char chunk[256];
    for (ssize_t got = 0; spawned && (got = read(out[0], chunk, sizeof chunk)) > 0;) {
        said.append(chunk, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after the output is drained, because a child blocked on a full pipe could not
    // exit. It also reaps the child. Only a normal exit with status 0 counts.
    if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return 0;
    }
    long peak = 0;
    // The line is searched for, as the child may print others around it. If it starts with "bare
    // window: peak memory 51200", the scan begins just past the prefix and gives 51200.
    const std::size_t at = said.find(kBarePeakLine);
    if (at == std::string::npos ||
        std::sscanf(said.c_str() + at + std::strlen(kBarePeakLine), "%ld", &peak) != 1) {
        return 0;
    }
    return peak;
}

long peakResidentKiB() {
    // VmHWM, unlike getrusage's maxrss, starts afresh when a process execs another program.
    long peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            // The space in the pattern matches any run of blanks or tabs. The kernel's figure is
            // already in KiB, so it needs no conversion. A missing file or line leaves 0.
            if (std::sscanf(line, "VmHWM: %ld", &peak) == 1) {
                break;
            }
        }
        std::fclose(status);
    }
    return peak;
}

}  // namespace ws::desktop
