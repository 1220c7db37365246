#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// The saves the frame has made and the writer thread has not yet taken. The frame puts each save
// into a ring the writer empties on its own time: a put is a few plain stores and one release
// store, with no lock, no system call and no allocation once the ring has gone round, and the
// writer never makes the frame wait. Only when the writer has fallen a whole ring behind (a file
// another program holds for a long while) do saves go to a list under a lock instead; every save
// still reaches the writer, in the order made.
// One thread puts, one other thread takes.
class PendingSaves {
  public:
    static constexpr std::size_t kSlots = 1024;

    struct Save {
        enum class Kind : std::uint8_t { Set, Raise, Clear };
        Kind kind = Kind::Set;
        bool isText = false;
        int number = 0;
        // Counts up with every save the frame makes, so the writer can tell which came first.
        std::uint64_t order = 0;
        // The key as the putting store holds it, which must keep it, unchanged and in place,
        // until the taker has written the save; null for a clear.
        const std::string* key = nullptr;
        std::string text;
    };

    // On the putting thread. A clear has no key; a raise carries its floor in number.
    void putNumber(Save::Kind kind, const std::string* key, int number, std::uint64_t order);
    void putText(const std::string* key, std::string_view text, std::uint64_t order);
    // On the taking thread: replaces `into` with every save put so far and not yet taken, oldest
    // first.
    void takeInto(std::vector<Save>& into);
    // On the taking thread: whether a put has come since the last take.
    bool waiting() const {
        return put_.load(std::memory_order_acquire) != taken_.load(std::memory_order_relaxed);
    }

  private:
    template <typename Fill>
    void put(const Fill& fill);
    template <typename Fill>
    bool tryRing(const Fill& fill);

    std::array<Save, kSlots> slots_{};
    // How many saves have gone into the ring, and how many the taker has copied out; each is
    // stored by one side only, on a cache line of its own so the other side's stores do not
    // slow it.
    alignas(64) std::atomic<std::size_t> put_{0};
    // The putter's last look at taken_, so a put reads the taker's line only when the ring
    // seems full.
    std::size_t takenSeen_ = 0;
    alignas(64) std::atomic<std::size_t> taken_{0};
    alignas(64) std::mutex spillLock_;
    std::vector<Save> spilled_;
};

}  // namespace ws
