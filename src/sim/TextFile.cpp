/*
 * Reads a plain file whole, up to a size cap, and reports why when it cannot. read() tests the
 * path before opening it, then puts the remaining questions (kind, file system, size) to the open
 * descriptor, so they concern the very file that is read, even if the path changes meanwhile.
 * Content is handed back only with Problem::None.
 */
#include "sim/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace ws::sim {

namespace {

// The magic numbers of statfs(2) for the kernel's own file systems.
constexpr long kProcMagic = 0x9fa0;
constexpr long kSysfsMagic = 0x62656572;
constexpr long kDevptsMagic = 0x1cd1;

// Symbolic links and ".." are resolved first, so /tmp/../dev/zero is caught as /dev/zero. The
// slash in the prefix test keeps a path such as /devices/a from matching /dev.
bool onSystemTree(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    const std::string text = ec ? path : real.string();
    for (const char* root : {"/proc", "/sys", "/dev"}) {
        const std::string r = root;
        if (text == r || text.starts_with(r + "/")) {
            return true;
        }
    }
    return false;
}

// Rounds down: 1536 KiB reads as 1 MiB.
std::string sizeText(std::size_t bytes) {
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MiB"
                               : std::to_string(bytes >> 10) + " KiB";
}

// Owns the descriptor and closes it on each return path of read(). Copying is deleted because two
// owners would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

TextFile::Result TextFile::read(const std::string& path, std::size_t maxBytes) {
    if (onSystemTree(path)) {
        return {std::nullopt, Problem::SystemFile, "a system file under /proc, /sys or /dev"};
    }
    // O_NONBLOCK keeps open() from waiting on a FIFO without a writer; the FIFO then fails the
    // plain-file test below.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return {std::nullopt, Problem::Missing, "no such file"};
        }
        return {std::nullopt, Problem::Unreadable, "cannot be opened"};
    }
    struct stat info {};
    struct statfs where {};
    if (::fstat(fd.get(), &info) != 0 || ::fstatfs(fd.get(), &where) != 0) {
        return {std::nullopt, Problem::Unreadable, "cannot be opened"};
    }
    if (S_ISDIR(info.st_mode)) {
        return {std::nullopt, Problem::Folder, "a folder"};
    }
    // Catches these file systems when they are mounted outside the paths tested above.
    const long type = static_cast<long>(where.f_type);
    if (type == kProcMagic || type == kSysfsMagic || type == kDevptsMagic) {
        return {std::nullopt, Problem::SystemFile, "a system file under /proc, /sys or /dev"};
    }
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, Problem::NotPlain, "not a plain file"};
    }
    const std::string tooLong = "longer than " + sizeText(maxBytes);
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        return {std::nullopt, Problem::TooLong, tooLong};
    }
    std::string text;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // A signal came before any data was read; nothing is lost, so the read is repeated.
            if (errno == EINTR) {
                continue;
            }
            return {std::nullopt, Problem::Unreadable, "read error"};
        }
        text.append(chunk, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (text.size() > maxBytes) {
            return {std::nullopt, Problem::TooLong, tooLong};
        }
    }
    return {std::move(text), Problem::None, {}};
}

}  // namespace ws::sim
