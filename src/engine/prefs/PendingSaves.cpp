#include "engine/prefs/PendingSaves.h"

#include <algorithm>

namespace ws {

static_assert((PendingSaves::kSlots & (PendingSaves::kSlots - 1)) == 0,
              "the ring's index wraps by mask");

template <typename Fill>
bool PendingSaves::tryRing(const Fill& fill) {
    const std::size_t at = put_.load(std::memory_order_relaxed);
    if (at - takenSeen_ == kSlots) {
        takenSeen_ = taken_.load(std::memory_order_acquire);
        if (at - takenSeen_ == kSlots) {
            return false;
        }
    }
    fill(slots_[at & (kSlots - 1)]);
    put_.store(at + 1, std::memory_order_release);
    return true;
}

template <typename Fill>
void PendingSaves::put(const Fill& fill) {
    if (tryRing(fill)) {
        return;
    }
    const std::lock_guard lock(spillLock_);
    fill(spilled_.emplace_back());
}

void PendingSaves::putNumber(Save::Kind kind, const std::string* key, int number,
                             std::uint64_t order) {
    put([&](Save& save) {
        save.kind = kind;
        save.isText = false;
        save.number = number;
        save.order = order;
        save.key = key;
    });
}

void PendingSaves::putText(const std::string* key, std::string_view text, std::uint64_t order) {
    put([&](Save& save) {
        save.kind = Save::Kind::Set;
        save.isText = true;
        save.order = order;
        save.key = key;
        // Into the slot's own buffer, which keeps its size from round to round.
        save.text.assign(text);
    });
}

void PendingSaves::takeInto(std::vector<Save>& into) {
    into.clear();
    // The spilled list first: every save in the ring that is older than one of them went in
    // before it was put, so the ring read after this holds them all. A save spills only while
    // the ring is full, which lasts until this take has read it, so no save left for the next
    // take is older than one this take has.
    {
        const std::lock_guard lock(spillLock_);
        into.swap(spilled_);
    }
    const std::size_t end = put_.load(std::memory_order_acquire);
    const std::size_t spilled = into.size();
    for (std::size_t at = taken_.load(std::memory_order_relaxed); at != end; ++at) {
        into.push_back(slots_[at & (kSlots - 1)]);
    }
    taken_.store(end, std::memory_order_release);
    if (spilled != 0) {
        std::sort(into.begin(), into.end(),
                  [](const Save& a, const Save& b) { return a.order < b.order; });
    }
}

}  // namespace ws
