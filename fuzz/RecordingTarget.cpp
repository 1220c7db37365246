#include <sstream>
#include <string>

#include "FuzzTargets.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "sim/recording/RecordingError.h"
#include "sim/recording/RecordingFile.h"
#include "sim/recording/SessionReplayer.h"

namespace ws::fuzz {
namespace {

// Replays longer than this are read only, to keep each input quick.
constexpr double kMaxReplayedSeconds = 5.0;
constexpr std::size_t kMaxReplayedFrames = 600;

}  // namespace

void replayRecording(std::string_view bytes) {
    sim::Recording recording;
    try {
        std::istringstream in{std::string(bytes)};
        recording = sim::RecordingFile::read(in, "fuzz.rec");
    } catch (const sim::RecordingError&) {
        return;
    }
    if (recording.frames.size() > kMaxReplayedFrames) {
        return;
    }
    Levelsslection::LevelSelected = 0;
    sim::SessionReplayer replayer(std::move(recording));
    GameSession session(replayer.sessionOptions());
    try {
        if (!replayer.begin(session)) {
            return;
        }
        // The first frame always plays, however long the file says it is, so a frame time the
        // reader should have refused meets the game; later frames only while the input is quick.
        double seconds = 0.0;
        while (!replayer.done() && (replayer.frameIndex() == 0 || seconds < kMaxReplayedSeconds)) {
            seconds += replayer.recording().frames[replayer.frameIndex()].seconds;
            replayer.playFrame(session);
        }
    } catch (const sim::RecordingError&) {
        // A recording that parts from the session it replays is refused, not a fault.
    }
}

}  // namespace ws::fuzz
