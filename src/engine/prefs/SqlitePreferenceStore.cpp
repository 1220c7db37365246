#include "engine/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ws {
namespace {

// Marks a file as ours, so a stranger's database at our path is never taken for the store.
constexpr int kApplicationId = 0x57534B50;  // "WSKP"
// Long enough to ride out a second copy of the game finishing its own write, short enough that
// a frame never hangs for long on a stuck lock. A save that still meets the lock is held and
// sent again with the next one.
constexpr int kBusyTimeoutMs = 1000;
// Opening meets locks SQLite's busy wait does not cover (a second copy creating the file or
// switching it to WAL at the same moment), so opening waits in rounds of its own, up to ~5 s.
constexpr int kOpenAttempts = 50;
constexpr auto kOpenRetryPause = std::chrono::milliseconds(100);
// A store that could not be written is tried again at a save, at most this often, and a few
// times over when it closes.
constexpr auto kReopenPause = std::chrono::milliseconds(250);
constexpr int kCloseAttempts = 3;

// Two copies of the game may create the store at once: the immediate transaction makes one wait
// for the other, and IF NOT EXISTS lets the second find the table made.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "PRAGMA application_id = 1465076560;"
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID;"
    "COMMIT;";
static_assert(kApplicationId == 1465076560);

// The log beside the store is checkpointed into it every few pages and cut back to this size,
// so it stays a few pages long instead of growing to megabytes before the first checkpoint.
constexpr const char* kBoundLog = "PRAGMA journal_size_limit = 65536;";
constexpr int kCheckpointFrames = 16;

// After a commit that leaves the log kCheckpointFrames pages or longer: a truncating checkpoint
// when no other connection is reading or writing at that moment (it never waits for one), else
// a passive one. The log is then at most about 64 KiB plus one save's pages, except while
// another connection holds a read open: the pages written since it began stay in the log, and
// the first commit after it lets go cuts the log to nothing.
int checkpointAfterCommit(void*, sqlite3* db, const char* name, int frames) {
    if (frames < kCheckpointFrames) {
        return SQLITE_OK;
    }
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return SQLITE_OK;
}

bool isDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Reading a file that opened: a plain error here ("unsupported file format", a schema it cannot
// parse) comes from the file's own bytes, so the file is as unusable as a corrupt one.
bool isUnreadable(int result) {
    const int primary = result & 0xff;
    return isDamage(result) || primary == SQLITE_ERROR || primary == SQLITE_FORMAT;
}

bool isBusy(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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

// SQLite turns every name into an absolute path of at most 512 bytes, so a store deeper down than
// that would never open. Such a store is opened through its folder's descriptor instead
// ("/proc/self/fd/N/prefs.db"), under a copy of the system's file layer that takes that short
// name as it stands; locks go by the file itself, so other copies still meet them.
constexpr const char* kShortNames = "windsock-short-names";
constexpr std::size_t kLongestPlainPath = 480;

int shortFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    const std::size_t length = std::strlen(name);
    if (length + 1 > static_cast<std::size_t>(size)) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

void registerShortNames() {
    static const bool registered = [] {
        static sqlite3_vfs shortNames = *sqlite3_vfs_find(nullptr);
        shortNames.zName = kShortNames;
        shortNames.xFullPathname = shortFullPathname;
        shortNames.pNext = nullptr;
        return sqlite3_vfs_register(&shortNames, 0) == SQLITE_OK;
    }();
    (void)registered;
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which ends the process unless
// ignored; ignored, the write fails and the save takes the failed-save path. A handler the
// program set itself is left alone.
void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, nullptr);
    }
}

// Every store of ours carries a random id in a row of its own. The row sits in the table's root
// page, which any commit rewrites, so a log beside the file that was written for another store
// shows that store's id where the file alone shows ours.
constexpr const char* kStoreIdKey = "windsock.store.id";
constexpr std::uintmax_t kLargestCheckedFile = 64u << 20;

std::optional<std::string> storeIdOf(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &raw, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    sqlite3_bind_text(raw, 1, kStoreIdKey, -1, SQLITE_STATIC);
    std::optional<std::string> id;
    if (sqlite3_step(raw) == SQLITE_ROW && sqlite3_column_type(raw, 0) == SQLITE_TEXT) {
        id = std::string(columnText(raw, 0));
    }
    sqlite3_finalize(raw);
    return id;
}

// The id the main file holds by itself, read from a copy in memory so no log is applied to it.
// The bytes are read through SQLite's own file layer: closing a descriptor of our own on the file
// would drop every lock this process holds on it, and another copy could then delete the log
// this one still writes to.
std::optional<std::string> storeIdInFileAlone(const char* vfsName, const std::string& name) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(vfsName);
    if (vfs == nullptr) {
        return std::nullopt;
    }
    std::string full(static_cast<std::size_t>(vfs->mxPathname) + 1, '\0');
    if (vfs->xFullPathname(vfs, name.c_str(), vfs->mxPathname + 1, full.data()) != SQLITE_OK) {
        return std::nullopt;
    }
    auto* file = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
    if (file == nullptr) {
        return std::nullopt;
    }
    std::memset(file, 0, static_cast<std::size_t>(vfs->szOsFile));
    int opened = 0;
    sqlite3_int64 size = 0;
    unsigned char* bytes = nullptr;
    if (vfs->xOpen(vfs, full.c_str(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &opened) ==
            SQLITE_OK &&
        file->pMethods != nullptr) {
        if (file->pMethods->xFileSize(file, &size) == SQLITE_OK && size >= 100 &&
            size <= static_cast<sqlite3_int64>(kLargestCheckedFile)) {
            bytes =
                static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
            if (bytes != nullptr &&
                file->pMethods->xRead(file, bytes, static_cast<int>(size), 0) != SQLITE_OK) {
                sqlite3_free(bytes);
                bytes = nullptr;
            }
        }
    }
    if (file->pMethods != nullptr) {
        file->pMethods->xClose(file);
    }
    sqlite3_free(file);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    // Bytes 18 and 19 mark a WAL file; as a plain one the copy reads without looking for a log.
    bytes[18] = 1;
    bytes[19] = 1;
    sqlite3* copy = nullptr;
    sqlite3_open(":memory:", &copy);
    if (copy == nullptr) {
        sqlite3_free(bytes);
        return std::nullopt;
    }
    // The copy owns the bytes from here, whether or not it can read them.
    std::optional<std::string> id;
    if (sqlite3_deserialize(copy, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
        SQLITE_OK) {
        id = storeIdOf(copy);
    }
    sqlite3_close(copy);
    return id;
}

std::string freshStoreId() {
    std::random_device random;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id;
    for (int n = 0; n < 32; ++n) {
        id += "0123456789abcdef"[digit(random)];
    }
    return id;
}

// A lock on a file beside the store for as long as it lives: shared while a copy opens the store,
// exclusive while one moves a damaged store aside. The file stays behind
// (removing it would let a third copy lock a new file while a second holds the old one); only
// the lock on it means anything, and the system lets go of it when a holder dies.
class StoreLock {
  public:
    StoreLock(const std::string& path, int kind) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ == -1) {
            problem_ = std::strerror(errno);
            return;
        }
        for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
            if (::flock(fd_, kind | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                problem_ = std::strerror(errno);
                return;
            }
            std::this_thread::sleep_for(kOpenRetryPause);
        }
        problem_ = "another program held " + path + " too long";
    }
    ~StoreLock() {
        if (fd_ != -1) {
            ::close(fd_);
        }
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool held() const { return held_; }
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    std::string problem_;
};

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, DeviceLog& log, Access access,
                                             const std::atomic<bool>* giveUp)
    : path_(std::move(path)), sqliteName_(path_), log_(log), access_(access), giveUp_(giveUp) {
    if (access_ == Access::ReadWrite) {
        ignoreFileSizeSignal();
    }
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
    if (path_.size() > kLongestPlainPath) {
        useShortName();
    }
    std::optional<OpenProblem> problem;
    if (access_ == Access::ReadWrite) {
        // Shared with every other copy opening the store, so none of them meets it half moved.
        // Without a lock file (a folder we may not write) the store opens all the same.
        const StoreLock sharing(path_ + ".lock", LOCK_SH);
        problem = open();
    } else {
        problem = open();
    }
    if (problem && problem->damaged) {
        if (access_ == Access::ReadOnly) {
            log_.write("Preferences: " + path_ + " is not a readable preference store (" +
                       problem->reason + "); left it in place, preferences last for this run only");
            return;
        }
        // Copies starting together all find the damage; the lock lets one move the file and
        // make the new store while the others wait, and the check again under it lets them
        // find that new store instead of moving it aside too.
        const StoreLock lock(path_ + ".lock", LOCK_EX);
        if (!lock.held()) {
            log_.write("Preferences: " + path_ + " is not a readable preference store (" +
                       problem->reason + ") and could not be moved aside (" + lock.problem() +
                       "); preferences last for this run only");
            return;
        }
        problem = open();
        if (problem && problem->damaged) {
            if (!moveAside(problem->reason)) {
                return;
            }
            problem = open();
        }
    }
    if (problem) {
        log_.write("Preferences: could not open " + path_ + " (" + problem->reason +
                   "); preferences last for this run only");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    finish();
    if (folder_ != -1) {
        ::close(folder_);
    }
}

void SqlitePreferenceStore::useShortName() {
    const std::filesystem::path whole(path_);
    const std::string folder = whole.has_parent_path() ? whole.parent_path().string() : ".";
    folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ == -1) {
        return;  // SQLite's own refusal then names the problem
    }
    registerShortNames();
    sqliteName_ = "/proc/self/fd/" + std::to_string(folder_) + "/" + whole.filename().string();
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
    std::optional<OpenProblem> problem;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (attempt > 0) {
            if (giveUp_ != nullptr && giveUp_->load()) {
                break;
            }
            std::this_thread::sleep_for(kOpenRetryPause);
        }
        writable_ = access_ == Access::ReadWrite;
        problem = connect(
            sqliteName_,
            writable_ ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY, cache_);
        if (!problem || !problem->busy) {
            break;
        }
    }
    // A lock is another copy at work, never a sign that the file cannot be written.
    if (problem && !problem->damaged && !problem->busy && canReadAsImmutable()) {
        // A WAL store in a folder we may not write cannot even be read the normal way, since
        // reading needs an index file beside it. With no unsaved log next to it, the file alone
        // is the whole store, so it is read as it stands and the run keeps its changes in memory.
        writable_ = false;
        problem = connect("file:" + uriPath(sqliteName_) + "?immutable=1",
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, cache_);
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
    const std::string& name, int flags, MemoryPreferenceStore& into) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(name.c_str(), &raw, flags, sqliteName_ != path_ ? kShortNames : nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        OpenProblem problem{isDamage(opened), isBusy(opened),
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
    if (!problem && !fresh && name == sqliteName_) {
        problem = checkLogIsOurs();
    }
    if (!problem && writable_) {
        // WAL commits with one sync of the log instead of the journal-and-database pair, and
        // FULL makes that sync happen on every commit, so a write survives a power cut as well.
        problem = run("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
        if (!problem) {
            problem = run(kBoundLog);
            sqlite3_wal_hook(db_.get(), checkpointAfterCommit, nullptr);
        }
        if (!problem && fresh) {
            problem = run(kCreateSchema);
        }
    }
    if (!problem && writable_ && sqlite3_db_readonly(db_.get(), "main") == 1 &&
        ::access(path_.c_str(), W_OK) == 0) {
        // A file the system lets us write that SQLite still opens for reading only carries a
        // format version no build of ours writes: kept as it is, every save would be lost.
        problem = OpenProblem{true, false, "its file format is one this build cannot write"};
    }
    // A fresh file another copy filled meanwhile is read too. The version is read first: a
    // commit landing between the two only makes the next refresh read again.
    if (!problem) {
        sqlite3_stmt* version = nullptr;
        if (sqlite3_prepare_v2(db_.get(), "PRAGMA data_version", -1, &version, nullptr) ==
            SQLITE_OK) {
            dataVersion_.reset(version);
        }
        seenVersion_ = dataVersion().value_or(-1);
    }
    if (!problem && (!fresh || writable_)) {
        problem = load(into, true);
    }
    if (!problem) {
        problem = prepareWrites();
    }
    if (!problem && writable_) {
        markStore();
    }
    if (problem) {
        into.clear();
        // Closing would checkpoint the log into the file; a file that may be moved aside must
        // keep the bytes it had, and its log must stay beside it.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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
    OpenProblem problem{isDamage(result), isBusy(result),
                        message != nullptr ? message : sqlite3_errstr(result)};
    sqlite3_free(message);
    // A statement that failed inside BEGIN leaves its transaction open; it must not linger.
    if (!sqlite3_get_autocommit(db_.get())) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return problem;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::checkLogIsOurs() {
    std::error_code error;
    const std::string log = path_ + "-wal";
    if (!std::filesystem::exists(log, error) || std::filesystem::file_size(log, error) == 0) {
        return std::nullopt;
    }
    // A file from before the id, or one whose id is still only in its log, has nothing to
    // compare; its log is trusted as it always was.
    const std::optional<std::string> alone =
        storeIdInFileAlone(sqliteName_ != path_ ? kShortNames : nullptr, sqliteName_);
    if (!alone) {
        return std::nullopt;
    }
    if (storeIdOf(db_.get()) != alone) {
        return OpenProblem{true, false, "the log beside it was written for another store"};
    }
    return std::nullopt;
}

void SqlitePreferenceStore::markStore() {
    if (storeIdOf(db_.get())) {
        return;
    }
    // Another copy marking the same file at once keeps whichever came first.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(),
                           "INSERT OR IGNORE INTO preferences(key, value) VALUES(?1, ?2)", -1, &raw,
                           nullptr) == SQLITE_OK) {
        const std::string id = freshStoreId();
        sqlite3_bind_text(raw, 1, kStoreIdKey, -1, SQLITE_STATIC);
        sqlite3_bind_text(raw, 2, id.c_str(), -1, SQLITE_TRANSIENT);
        // A full disk or a lock leaves the file unmarked until a later start; nothing is lost.
        sqlite3_step(raw);
    }
    sqlite3_finalize(raw);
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
        return OpenProblem{isUnreadable(result), isBusy(result), sqlite3_errmsg(db_.get())};
    }
    const std::string_view verdict = columnText(raw, 0);
    if (verdict != "ok") {
        return OpenProblem{true, false, "damaged: " + std::string(verdict)};
    }
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::checkSchema(bool& fresh) {
    // One statement reads both from one snapshot: read apart, a second copy creating the store
    // in between would make it look like an unknown database with our table in it.
    int applicationId = 0;
    int objects = 0;
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db_.get(),
                                    "SELECT (SELECT application_id FROM pragma_application_id), "
                                    "(SELECT count(*) FROM sqlite_master)",
                                    -1, &raw, nullptr);
    Statement header(raw);
    if (result == SQLITE_OK) {
        result = sqlite3_step(raw);
    }
    if (result != SQLITE_ROW) {
        return OpenProblem{isUnreadable(result), isBusy(result), sqlite3_errmsg(db_.get())};
    }
    applicationId = sqlite3_column_int(raw, 0);
    objects = sqlite3_column_int(raw, 1);
    header.reset();
    fresh = applicationId == 0 && objects == 0;
    if (fresh) {
        return std::nullopt;
    }
    if (applicationId != kApplicationId) {
        return OpenProblem{true, false, "a database of some other program"};
    }
    raw = nullptr;
    result = sqlite3_prepare_v2(db_.get(),
                                "SELECT name FROM pragma_table_info('preferences') ORDER BY cid",
                                -1, &raw, nullptr);
    const Statement statement(raw);
    std::vector<std::string> columns;
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(raw);
        if (result == SQLITE_ROW) {
            columns.emplace_back(columnText(raw, 0));
        }
    }
    if (result != SQLITE_DONE) {
        return OpenProblem{isUnreadable(result), isBusy(result), sqlite3_errmsg(db_.get())};
    }
    if (columns != std::vector<std::string>{"key", "value"}) {
        return OpenProblem{true, false, "its preferences table has an unknown layout"};
    }
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenProblem> SqlitePreferenceStore::load(
    MemoryPreferenceStore& into, bool report) {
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
        if (key == kStoreIdKey) {
            continue;
        }
        const int type = sqlite3_column_type(raw, 1);
        const sqlite3_int64 number = sqlite3_column_int64(raw, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            into.setInt(key, static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            into.setString(key, columnText(raw, 1));
        } else if (report) {
            log_.write("Preferences: ignored " + quoted(key) + " in " + path_ +
                       " (stored as neither an int nor a text)");
        }
    }
    if (result != SQLITE_DONE) {
        return OpenProblem{isUnreadable(result), isBusy(result), sqlite3_errmsg(db_.get())};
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
    // A stored int above the floor stays: progress another copy saved is never lowered. Ints
    // beyond an int's range are none of ours and give way.
    if (sqlite3_prepare_v2(db_.get(),
                           "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO "
                           "UPDATE SET value = CASE WHEN typeof(value) = 'integer' AND value > "
                           "excluded.value AND value <= 2147483647 THEN value ELSE excluded.value "
                           "END",
                           -1, &raw, nullptr) == SQLITE_OK) {
        raise_.reset(raw);
    }
    raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "SELECT value FROM preferences WHERE key = ?1", -1, &raw,
                           nullptr) == SQLITE_OK) {
        readOne_.reset(raw);
    }
    raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "DELETE FROM preferences WHERE key <> ?1", -1, &raw,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(raw, 1, kStoreIdKey, -1, SQLITE_STATIC);
        removeAll_.reset(raw);
    }
    // In read-only access a fresh file has no table to prepare against; its writes fail anyway.
    if ((upsert_ == nullptr || raise_ == nullptr || readOne_ == nullptr || removeAll_ == nullptr) &&
        writable_) {
        return OpenProblem{false, false, sqlite3_errmsg(db_.get())};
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
    forgetRaise(key);
    if (alreadySaved<int>(key, value)) {
        return;
    }
    cache_.setInt(key, value);
    save(key);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    forgetRaise(key);
    if (alreadySaved<std::string>(key, value)) {
        return;
    }
    cache_.setString(key, value);
    save(key);
}

template <typename T, typename V>
bool SqlitePreferenceStore::alreadySaved(std::string_view key, const V& value) const {
    if (upsert_ == nullptr || !writable_ || heldClear_ || held_.contains(key)) {
        return false;
    }
    const PreferenceValue* known = cache_.peek(key);
    const T* same = known != nullptr ? std::get_if<T>(known) : nullptr;
    return same != nullptr && *same == value;
}

void SqlitePreferenceStore::forgetRaise(std::string_view key) {
    if (auto it = raised_.find(key); it != raised_.end()) {
        raised_.erase(it);
    }
}

int SqlitePreferenceStore::raiseInt(std::string_view key, int atLeast) {
    const PreferenceValue* known = cache_.peek(key);
    const int* cached = known != nullptr ? std::get_if<int>(known) : nullptr;
    auto floor = raised_.find(key);
    if (floor == raised_.end()) {
        floor = raised_.emplace(std::string(key), atLeast).first;
    } else if (held_.contains(key)) {
        // An earlier raise that has not landed yet still counts.
        floor->second = std::max(floor->second, atLeast);
    } else {
        floor->second = atLeast;
    }
    // Until the file answers, this copy's own knowledge is the best guess.
    cache_.setInt(key, cached != nullptr ? std::max(*cached, floor->second) : floor->second);
    save(key);
    return cache_.getInt(key, atLeast);
}

void SqlitePreferenceStore::refresh() {
    // A clear still waiting to reach the file makes every stored row stale to this copy.
    if (db_ == nullptr || heldClear_) {
        return;
    }
    const std::optional<long long> version = dataVersion();
    if (!version || *version == seenVersion_) {
        return;
    }
    MemoryPreferenceStore fresh;
    if (load(fresh, false)) {
        return;
    }
    // Changes of this copy's that have not reached the file yet are newer than what it holds.
    for (const std::string& key : held_) {
        if (const PreferenceValue* mine = cache_.peek(key)) {
            if (const int* number = std::get_if<int>(mine)) {
                fresh.setInt(key, *number);
            } else {
                fresh.setString(key, std::get<std::string>(*mine));
            }
        }
    }
    cache_ = std::move(fresh);
    seenVersion_ = *version;
}

std::optional<long long> SqlitePreferenceStore::dataVersion() {
    if (dataVersion_ == nullptr) {
        return std::nullopt;
    }
    std::optional<long long> version;
    if (sqlite3_step(dataVersion_.get()) == SQLITE_ROW) {
        version = sqlite3_column_int64(dataVersion_.get(), 0);
    }
    sqlite3_reset(dataVersion_.get());
    return version;
}

void SqlitePreferenceStore::save(std::string_view key) {
    if (!writable_ && access_ == Access::ReadWrite) {
        reopenForWriting(false);
    }
    if (upsert_ == nullptr || !writable_) {
        hold(key);
        reportFailedWrite(key,
                          upsert_ == nullptr ? "the store is not open" : "it cannot be written");
        return;
    }
    if (held_.empty() && !heldClear_) {
        if (std::optional<std::string> error = writeKey(key)) {
            hold(key);
            reportFailedWrite(key, *error);
        }
        return;
    }
    // Held changes go first, in the same transaction, so the file never shows a later value
    // without the earlier ones it was written after.
    const std::size_t earlier = heldCount();
    hold(key);
    if (std::optional<std::string> error = saveHeld()) {
        reportFailedWrite(key, *error);
        return;
    }
    log_.write("Preferences: saved " + std::to_string(earlier) +
               " change(s) held since a failed save to " + path_);
}

void SqlitePreferenceStore::hold(std::string_view key) {
    if (access_ == Access::ReadWrite && !held_.contains(key)) {
        held_.emplace(key);
    }
}

std::size_t SqlitePreferenceStore::heldCount() const {
    return held_.size() + (heldClear_ ? 1 : 0);
}

std::optional<std::string> SqlitePreferenceStore::writeKey(std::string_view key) {
    if (auto floor = raised_.find(key); floor != raised_.end()) {
        return raiseKey(key, floor->second);
    }
    const PreferenceValue* value = cache_.peek(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    sqlite3_bind_text(upsert_.get(), 1, textPointer(key), static_cast<int>(key.size()),
                      SQLITE_STATIC);
    if (const int* number = std::get_if<int>(value)) {
        sqlite3_bind_int(upsert_.get(), 2, *number);
    } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(upsert_.get(), 2, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }
    const int result = sqlite3_step(upsert_.get());
    sqlite3_reset(upsert_.get());
    // The bound views belong to the caller and to the cache; drop them before they can dangle.
    sqlite3_clear_bindings(upsert_.get());
    if (result != SQLITE_DONE) {
        return std::string(sqlite3_errmsg(db_.get()));
    }
    return std::nullopt;
}

std::optional<std::string> SqlitePreferenceStore::raiseKey(std::string_view key, int floor) {
    sqlite3_bind_text(raise_.get(), 1, textPointer(key), static_cast<int>(key.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(raise_.get(), 2, floor);
    int result = sqlite3_step(raise_.get());
    sqlite3_reset(raise_.get());
    sqlite3_clear_bindings(raise_.get());
    if (result != SQLITE_DONE) {
        return std::string(sqlite3_errmsg(db_.get()));
    }
    // What the file holds now, which another copy may have raised higher than this one knew.
    sqlite3_bind_text(readOne_.get(), 1, textPointer(key), static_cast<int>(key.size()),
                      SQLITE_STATIC);
    result = sqlite3_step(readOne_.get());
    if (result == SQLITE_ROW && sqlite3_column_type(readOne_.get(), 0) == SQLITE_INTEGER) {
        cache_.setInt(key, sqlite3_column_int(readOne_.get(), 0));
    }
    sqlite3_reset(readOne_.get());
    sqlite3_clear_bindings(readOne_.get());
    return std::nullopt;
}

std::optional<std::string> SqlitePreferenceStore::saveHeld() {
    sqlite3* db = db_.get();
    auto failed = [&]() -> std::optional<std::string> {
        std::string reason = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return reason;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    if (heldClear_) {
        const int result = sqlite3_step(removeAll_.get());
        sqlite3_reset(removeAll_.get());
        if (result != SQLITE_DONE) {
            return failed();
        }
    }
    for (const std::string& key : held_) {
        if (std::optional<std::string> error = writeKey(key)) {
            failed();
            return error;
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    held_.clear();
    heldClear_ = false;
    return std::nullopt;
}

void SqlitePreferenceStore::reportFailedWrite(std::string_view key, std::string_view reason) {
    const bool retried = access_ == Access::ReadWrite;
    log_.write("Preferences: could not save " + quoted(key) + " to " + path_ + " (" +
               std::string(reason) + "); it holds for this run" +
               (retried ? " and is saved again with the next change" : " only"));
}

void SqlitePreferenceStore::clear() {
    cache_.clear();
    raised_.clear();
    if (removeAll_ == nullptr && access_ == Access::ReadOnly) {
        log_.write("Preferences: could not clear " + path_ +
                   " (the store is not open); it is empty for this run only");
        return;
    }
    held_.clear();
    heldClear_ = access_ == Access::ReadWrite;
    if (!heldClear_) {
        log_.write("Preferences: could not clear " + path_ +
                   " (it cannot be written); it is empty for this run only");
        return;
    }
    if (!writable_) {
        reopenForWriting(false);
    }
    if (!writable_) {
        log_.write("Preferences: could not clear " + path_ +
                   " (it cannot be written); it is empty for this run and is cleared again with "
                   "the next change");
        return;
    }
    if (std::optional<std::string> error = saveHeld()) {
        log_.write("Preferences: could not clear " + path_ + " (" + *error +
                   "); it is empty for this run and is cleared again with the next change");
    }
}

std::size_t SqlitePreferenceStore::finish() {
    if (heldCount() == 0) {
        close();
        return 0;
    }
    const std::size_t count = heldCount();
    std::optional<std::string> error;
    // A lock another copy holds for a moment, or space freed a moment ago, still lets the last
    // saves land; past a few seconds they are named as lost.
    for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(kOpenRetryPause);
        }
        if (!writable_) {
            reopenForWriting(true);
        }
        error = writable_ && upsert_ != nullptr
                    ? saveHeld()
                    : std::optional<std::string>("the store is not open");
        if (!error) {
            break;
        }
    }
    if (!error) {
        log_.write("Preferences: saved " + std::to_string(count) +
                   " change(s) held since a failed save to " + path_);
        close();
        return 0;
    }
    for (const std::string& key : held_) {
        log_.write("Preferences: could not save " + ws::quoted(key) + " to " + path_ + " (" +
                   *error + "); it is lost");
    }
    if (heldClear_) {
        log_.write("Preferences: could not clear " + path_ + " (" + *error +
                   "); the clear is lost");
    }
    held_.clear();
    heldClear_ = false;
    close();
    return count;
}

void SqlitePreferenceStore::reopenForWriting(bool now) {
    const auto time = std::chrono::steady_clock::now();
    if (!now && time < nextReopen_) {
        return;
    }
    nextReopen_ = time + kReopenPause;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    // What the file holds now, with this run's changes that have not reached it over it.
    MemoryPreferenceStore fresh;
    close();
    writable_ = true;
    if (connect(sqliteName_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fresh)) {
        writable_ = false;
        return;
    }
    if (!heldClear_) {
        for (const std::string& key : held_) {
            if (const PreferenceValue* mine = cache_.peek(key)) {
                if (const int* number = std::get_if<int>(mine)) {
                    fresh.setInt(key, *number);
                } else {
                    fresh.setString(key, std::get<std::string>(*mine));
                }
            }
        }
        cache_ = std::move(fresh);
    }
    log_.write("Preferences: " + path_ + " can be written again");
}

void SqlitePreferenceStore::close() {
    upsert_.reset();
    raise_.reset();
    readOne_.reset();
    dataVersion_.reset();
    removeAll_.reset();
    db_.reset();
}

}  // namespace ws
