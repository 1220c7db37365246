#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTargets.h"
#include "engine/core/DeviceLog.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace ws::fuzz {
namespace {

namespace fs = std::filesystem;

// A folder of this process's own; in memory where the machine has one, since every save syncs.
fs::path folder() {
    static const fs::path path = [] {
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path p = base / ("windsock-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return path;
}

void write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

void openStore(std::string_view bytes) {
    const fs::path dir = folder();
    for (const auto& entry : fs::directory_iterator(dir)) {
        fs::remove(entry.path());
    }
    const std::string path = (dir / "prefs.db").string();
    std::size_t split = bytes.size();
    if (bytes.size() >= 2) {
        const auto high = static_cast<unsigned char>(bytes[0]);
        const auto low = static_cast<unsigned char>(bytes[1]);
        bytes.remove_prefix(2);
        split = (static_cast<std::size_t>(high) << 8 | low) * 16 % (bytes.size() + 1);
    }
    write(path, bytes.substr(0, split));
    if (split < bytes.size()) {
        write(path + "-wal", bytes.substr(split));
    }

    DeviceLog log;
    log.setEcho(false);
    {
        SqlitePreferenceStore store(path, log);
        // Whatever the bytes, the game gets a store it can save to.
        check(store.isOpen());
        store.getInt("Unlocked", 0);
        store.getString("Sound");
        store.setInt("Unlocked", 7);
        store.setString("Sound", "muted");
    }
    const std::size_t linesOfFirstOpen = log.total();
    SqlitePreferenceStore again(path, log);
    check(again.getInt("Unlocked", 0) == 7);
    check(again.getString("Sound") == "muted");
    // The store left behind is clean: opening it again has nothing to say.
    check(log.total() == linesOfFirstOpen);
}

}  // namespace ws::fuzz
