#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace ws {
namespace {

// Marks a file as ours, so a stranger's database at our path is never taken for the store.
constexpr int kApplicationId = 0x57534B50;  // "WSKP"
// Long enough to ride out a second copy of the game finishing its own write, short enough that
// a frame never hangs for long on a stuck lock.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "PRAGMA application_id = 1465076560;"
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "COMMIT;";
static_assert(kApplicationId == 1465076560);

bool isDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text += '"';
    text += key;
    text += '"';
    return text;
}

// SQLite reads '?' and '#' in a file name URI as the start of the query and fragment.
std::string uriPath(std::string_view path) {
    std::string uri;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

// SQLite binds a null pointer as NULL rather than as empty text, and an empty view may have one.
const char* textPointer(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)};
}

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, DeviceLog& log, Access access)
    : path_(std::move(path)), log_(log), access_(access) {
    if (access_ == Access::ReadWrite) {
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        std::error_code error;
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, error);
        }
        if (error) {
            log_.write("Preferences: could not create the folder " + folder.string() + " for " +
                       path_ + " (" + error.message() + "); preferences last for this run only");
            return;
        }
    }
    std::optional<OpenProblem> problem = open();
    if (problem && problem->damaged) {
        if (access_ == Access::ReadOnly) {
            log_.write("Preferences: " + path_ + " is not a readable preference store (" +
                       problem->reason + "); left it in place, preferences last for this run only");
            return;
        }
        if (!moveAside(problem->reason)) {
            return;
        }
        problem = open();
    }
    if (problem) {
        log_.write("Preferences: could not open " + path_ + " (" + problem->reason +
                   "); preferences last for this run only");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    close();
}

std::string SqlitePreferenceStore::defaultPath() {
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return defaultPathFrom(xdgDataHome != nullptr ? xdgDataHome : "", home != nullptr ? home : "");
}

std::string SqlitePreferenceStore::defaultPathFrom(std::string_view xdgDataHome,
                                                   std::string_view home) {
    // Only an absolute XDG_DATA_HOME counts; without HOME the store lands below the working folder.
    std::filesystem::path base;
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
        base = std::filesystem::path(xdgDataHome);
    } else {
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return (base / "windsock" / "prefs.db").string();
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::open() {
    writable_ = access_ == Access::ReadWrite;
    std::optional<OpenProblem> problem = connect(
        path_, writable_ ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
    if (problem && !problem->damaged && canReadAsImmutable()) {
        // A WAL store in a folder we may not write cannot even be read the normal way, since
        // reading needs an index file beside it. With no unsaved log next to it, the file alone
        // is the whole store, so it is read as it stands and the run keeps its changes in memory.
        writable_ = false;
        problem = connect("file:" + uriPath(path_) + "?immutable=1",
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!problem && access_ == Access::ReadWrite) {
            log_.write("Preferences: " + path_ +
                       " cannot be written; changes last for this run only");
        }
    }
    return problem;
}

bool SqlitePreferenceStore::canReadAsImmutable() const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_, error)) {
        return false;
    }
    const std::string wal = path_ + "-wal";
    return !std::filesystem::exists(wal, error) || std::filesystem::file_size(wal, error) == 0;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::connect(
    const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        OpenProblem problem{isDamage(opened),
                            raw != nullptr ? sqlite3_errmsg(raw) : "out of memory"};
        close();
        return problem;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

    // Nothing is written before the file is known to be ours: a stranger's database that gets
    // moved aside must keep every byte it had.
    bool fresh = false;
    std::optional<OpenProblem> problem = checkIntegrity();
    if (!problem) {
        problem = checkSchema(fresh);
    }
    if (!problem && writable_) {
        // WAL commits with one sync of the log instead of the journal-and-database pair, and
        // FULL makes that sync happen on every commit, so a write survives a power cut as well.
        problem = run("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
        if (!problem && fresh) {
            problem = run(kCreateSchema);
        }
    }
    if (!problem && !fresh) {
        problem = load();
    }
    if (!problem) {
        problem = prepareWrites();
    }
    if (problem) {
        cache_.clear();
        close();
    }
    return problem;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::run(const char* sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (result == SQLITE_OK) {
        return std::nullopt;
    }
    OpenProblem problem{isDamage(result), message != nullptr ? message : sqlite3_errstr(result)};
    sqlite3_free(message);
    return problem;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::queryInt(const char* sql,
                                                                                  int& value) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (result == SQLITE_OK) {
        result = sqlite3_step(raw);
    }
    if (result != SQLITE_ROW) {
        return OpenProblem{isDamage(result), sqlite3_errmsg(db_.get())};
    }
    value = sqlite3_column_int(raw, 0);
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::checkIntegrity() {
    // The store is a few pages, so a full structural check costs next to nothing and catches a
    // cut-off file before any row of it is trusted.
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check(1)", -1, &raw, nullptr);
    const Statement statement(raw);
    if (result == SQLITE_OK) {
        result = sqlite3_step(raw);
    }
    if (result != SQLITE_ROW) {
        return OpenProblem{isDamage(result), sqlite3_errmsg(db_.get())};
    }
    const std::string_view verdict = columnText(raw, 0);
    if (verdict != "ok") {
        return OpenProblem{true, "damaged: " + std::string(verdict)};
    }
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::checkSchema(bool& fresh) {
    int applicationId = 0;
    int objects = 0;
    if (auto problem = queryInt("PRAGMA application_id", applicationId)) {
        return problem;
    }
    if (auto problem = queryInt("SELECT count(*) FROM sqlite_master", objects)) {
        return problem;
    }
    fresh = applicationId == 0 && objects == 0;
    if (fresh) {
        return std::nullopt;
    }
    if (applicationId != kApplicationId) {
        return OpenProblem{true, "a database of some other program"};
    }
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(
        db_.get(), "SELECT name FROM pragma_table_info('preferences') ORDER BY cid", -1, &raw,
        nullptr);
    const Statement statement(raw);
    std::vector<std::string> columns;
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(raw);
        if (result == SQLITE_ROW) {
            columns.emplace_back(columnText(raw, 0));
        }
    }
    if (result != SQLITE_DONE) {
        return OpenProblem{isDamage(result), sqlite3_errmsg(db_.get())};
    }
    if (columns != std::vector<std::string>{"key", "value"}) {
        return OpenProblem{true, "its preferences table has an unknown layout"};
    }
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::load() {
    sqlite3_stmt* raw = nullptr;
    int result =
        sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM preferences", -1, &raw, nullptr);
    const Statement statement(raw);
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(raw);
        if (result != SQLITE_ROW) {
            break;
        }
        const std::string_view key = columnText(raw, 0);
        const int type = sqlite3_column_type(raw, 1);
        const sqlite3_int64 number = sqlite3_column_int64(raw, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            cache_.setInt(key, static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            cache_.setString(key, columnText(raw, 1));
        } else {
            log_.write("Preferences: ignored " + quoted(key) + " in " + path_ +
                       " (stored as neither an int nor a text)");
        }
    }
    if (result != SQLITE_DONE) {
        return OpenProblem{isDamage(result), sqlite3_errmsg(db_.get())};
    }
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::prepareWrites() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(),
                           "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)", -1,
                           &raw, nullptr) == SQLITE_OK) {
        upsert_.reset(raw);
    }
    raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "DELETE FROM preferences", -1, &raw, nullptr) == SQLITE_OK) {
        removeAll_.reset(raw);
    }
    // In read-only access a fresh file has no table to prepare against; its writes fail anyway.
    if ((upsert_ == nullptr || removeAll_ == nullptr) && writable_) {
        return OpenProblem{false, sqlite3_errmsg(db_.get())};
    }
    return std::nullopt;
}

bool SqlitePreferenceStore::moveAside(const std::string& reason) {
    close();
    namespace fs = std::filesystem;
    std::error_code error;
    std::string target;
    for (int n = 1;; ++n) {
        target = path_ + ".corrupt-" + std::to_string(n);
        if (!fs::exists(target, error) && !fs::exists(target + "-wal", error)) {
            break;
        }
    }
    fs::rename(path_, target, error);
    if (error) {
        log_.write("Preferences: " + path_ + " is not a readable preference store (" + reason +
                   ") and could not be moved aside (" + error.message() +
                   "); preferences last for this run only");
        return false;
    }
    // A log or index left beside the bad file belongs to it; a new store must not replay it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, error)) {
            fs::rename(path_ + suffix, target + suffix, error);
        }
    }
    log_.write("Preferences: " + path_ + " is not a readable preference store (" + reason +
               "); moved it to " + target + " and started an empty store");
    return true;
}

int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) {
    return cache_.getInt(key, defaultValue);
}

std::string SqlitePreferenceStore::getString(std::string_view key) {
    return cache_.getString(key);
}

std::optional<PreferenceValue> SqlitePreferenceStore::find(std::string_view key) {
    return cache_.find(key);
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) {
    cache_.setInt(key, value);
    if (upsert_ == nullptr) {
        reportFailedWrite(key, "the store is not open");
        return;
    }
    bindKey(key);
    sqlite3_bind_int(upsert_.get(), 2, value);
    finishWrite(key);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    cache_.setString(key, value);
    if (upsert_ == nullptr) {
        reportFailedWrite(key, "the store is not open");
        return;
    }
    bindKey(key);
    sqlite3_bind_text(upsert_.get(), 2, textPointer(value), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    finishWrite(key);
}

void SqlitePreferenceStore::bindKey(std::string_view key) {
    sqlite3_bind_text(upsert_.get(), 1, textPointer(key), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

void SqlitePreferenceStore::finishWrite(std::string_view key) {
    const int result = sqlite3_step(upsert_.get());
    sqlite3_reset(upsert_.get());
    // The bound views belong to the caller; drop them before they can dangle.
    sqlite3_clear_bindings(upsert_.get());
    if (result != SQLITE_DONE) {
        reportFailedWrite(key, sqlite3_errmsg(db_.get()));
    }
}

void SqlitePreferenceStore::reportFailedWrite(std::string_view key, std::string_view reason) {
    log_.write("Preferences: could not save " + quoted(key) + " to " + path_ + " (" +
               std::string(reason) + "); it holds for this run only");
}

void SqlitePreferenceStore::clear() {
    cache_.clear();
    if (removeAll_ == nullptr) {
        log_.write("Preferences: could not clear " + path_ +
                   " (the store is not open); it is empty for this run only");
        return;
    }
    const int result = sqlite3_step(removeAll_.get());
    sqlite3_reset(removeAll_.get());
    if (result != SQLITE_DONE) {
        log_.write("Preferences: could not clear " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                   "); it is empty for this run only");
    }
}

void SqlitePreferenceStore::close() {
    upsert_.reset();
    removeAll_.reset();
    db_.reset();
}

}  // namespace ws
