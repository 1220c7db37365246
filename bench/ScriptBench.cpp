#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "sim/script/ScriptParser.h"

namespace {

namespace fs = std::filesystem;

// N small scripts in a fresh folder, each either including the next (a chain N deep) or not;
// the main script then includes the first, or every one of them side by side.
class IncludeFolder {
  public:
    IncludeFolder(int count, bool chained)
        : root_(fs::temp_directory_path() / "windsock-bench-includes" / std::to_string(::getpid())),
          dir_(root_ / (chained ? "chain" : "flat")) {
        fs::create_directories(dir_);
        std::string main;
        for (int i = 0; i < count; ++i) {
            std::ofstream file(dir_ / name(i));
            file << "frames 1\n";
            if (chained && i + 1 < count) {
                file << "include " << name(i + 1) << "\n";
            }
            if (!chained || i == 0) {
                main += "include ";
                main += name(i);
                main += "\n";
            }
        }
        std::ofstream(dir_ / "main.scn") << main;
        mainText_ = main;
    }
    ~IncludeFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    IncludeFolder(const IncludeFolder&) = delete;
    IncludeFolder& operator=(const IncludeFolder&) = delete;

    std::string mainPath() const { return (dir_ / "main.scn").string(); }
    const std::string& mainText() const { return mainText_; }

  private:
    static std::string name(int i) {
        std::string text = std::to_string(i);
        text.insert(0, 1, 's');
        text += ".scn";
        return text;
    }

    fs::path root_;
    fs::path dir_;
    std::string mainText_;
};

void parseAll(benchmark::State& state, bool chained) {
    const int count = static_cast<int>(state.range(0));
    const IncludeFolder folder(count, chained);
    for (auto _ : state) {
        const auto parsed = ws::sim::ScriptParser::parse(folder.mainPath(), folder.mainText());
        if (!parsed.errors.empty() ||
            parsed.script.commands.size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the includes did not parse");
            return;
        }
        benchmark::DoNotOptimize(parsed.script.commands.data());
    }
}

// A chain of includes N deep: each include checks the chain for a cycle.
void BM_ParseIncludeChain(benchmark::State& state) {
    parseAll(state, true);
}
BENCHMARK(BM_ParseIncludeChain)->Arg(900)->Unit(benchmark::kMillisecond);

// The floor: the same N files read and parsed, included side by side from one script.
void BM_FloorParseIncludesSideBySide(benchmark::State& state) {
    parseAll(state, false);
}
BENCHMARK(BM_FloorParseIncludesSideBySide)->Arg(900)->Unit(benchmark::kMillisecond);

// A long script of the shortest lines: what its parse keeps, per byte of its text, is the memory
// a script costs. Its floor is the text itself, held once: 1 byte a byte.
void BM_ParseShortLines(benchmark::State& state) {
    std::string text;
    while (text.size() < (1u << 20)) {
        text += "frames 0\n";
    }
    double kept = 0.0;
    for (auto _ : state) {
        const std::int64_t before = ws::bench::liveBytes();
        const auto parsed = ws::sim::ScriptParser::parse("/some/folder/of/scripts/long.scn", text);
        kept = static_cast<double>(ws::bench::liveBytes() - before);
        benchmark::DoNotOptimize(parsed.script.commands.data());
    }
    state.counters["kept_bytes_per_text_byte"] = kept / static_cast<double>(text.size());
}
BENCHMARK(BM_ParseShortLines)->Unit(benchmark::kMillisecond);

}  // namespace
