#pragma once

#include <string_view>

namespace ws::fuzz {

// The entry points the fuzzers drive with arbitrary bytes. The libFuzzer harnesses call them, and
// the normal test suite replays the seed corpus and every input that ever crashed one through the
// very same functions. Each returns normally on any input it refuses; a fault aborts.

// The script parser on its own.
void parseScript(std::string_view bytes);
// A script that parses, played headless (the first byte picks the scene it starts in). Scripts
// asking for more than a few seconds of game time are parsed only, to keep each input quick.
void playScript(std::string_view bytes);
// A recording read and, when it reads and is short enough, replayed.
void replayRecording(std::string_view bytes);
// A script played with recording on (from the scene its "# args: --scene" header names, cut to
// a few seconds), its recording written, read back and replayed: the replay must end in the
// state the run did.
void recordAndReplay(std::string_view bytes);
// The preference store opened on a file of these bytes (the first two say where the file ends
// and its WAL begins): it must always open, keep a value and open cleanly again.
void openStore(std::string_view bytes);

}  // namespace ws::fuzz
