#include "engine/prefs/BackgroundPreferenceStore.h"

#include <algorithm>
#include <utility>

namespace ws {
namespace {

using Save = PendingSaves::Save;

void assign(PreferenceValue& into, int number) {
    if (int* held = std::get_if<int>(&into)) {
        *held = number;
    } else {
        into = number;
    }
}

void assign(PreferenceValue& into, std::string_view text) {
    // Assigning into a string that is already there reuses its buffer when the new text fits.
    if (std::string* held = std::get_if<std::string>(&into)) {
        held->assign(text);
    } else {
        into = std::string(text);
    }
}

}  // namespace

BackgroundPreferenceStore::BackgroundPreferenceStore(std::string path, DeviceLog& log,
                                                     std::chrono::milliseconds startWait)
    : path_(std::move(path)), log_(log) {
    backendLog_.setEcho(false);
    writer_ = std::thread([this] { run(); });
    writing_ = true;
    {
        std::unique_lock lock(queueLock_);
        drained_.wait_for(lock, startWait, [&] { return backendReady_.load(); });
    }
    poll();
    if (!valuesTaken_) {
        log_.write("Preferences: " + path_ +
                   " is not open yet (another program holds it); the game goes on and takes in "
                   "its values once it opens");
    }
}

BackgroundPreferenceStore::~BackgroundPreferenceStore() {
    finish();
}

std::size_t BackgroundPreferenceStore::finish() {
    if (!writing_) {
        return 0;
    }
    endFrame();
    {
        std::unique_lock lock(queueLock_);
        // A store still opening gets a last moment to open, so the saves made can land.
        drained_.wait_for(lock, kFlushWait, [&] { return backendReady_.load(); });
        stopping_ = true;
    }
    giveUp_ = true;
    wake_.notify_one();
    writer_.join();
    writing_ = false;
    passLogLines();
    return lost_;
}

void BackgroundPreferenceStore::run() {
    {
        const std::lock_guard backend(backendLock_);
        backend_ = std::make_unique<SqlitePreferenceStore>(
            path_, backendLog_, SqlitePreferenceStore::Access::ReadWrite, &giveUp_);
        noteBackend();
    }
    {
        const std::lock_guard lock(queueLock_);
        backendReady_ = true;
    }
    drained_.notify_all();
    bool stopping = false;
    auto idleSince = std::chrono::steady_clock::now();
    while (!stopping) {
        {
            // Saves do not wake the writer, so that a save costs the frame no system call; a
            // flush or the close does, and otherwise it looks every kPickUp. Once idle for
            // kDoze it sleeps until the frame wakes it: the frame reads dozing_ after its puts
            // and this side looks for puts after setting it, so one of them sees the other.
            std::unique_lock lock(queueLock_);
            const auto wanted = [&] { return stopping_ || flushWanted_ || wakeWanted_; };
            if (std::chrono::steady_clock::now() - idleSince < kDoze) {
                wake_.wait_for(lock, kPickUp, wanted);
            } else {
                dozing_.store(true, std::memory_order_relaxed);
                std::atomic_thread_fence(std::memory_order_seq_cst);
                if (!saves_.waiting()) {
                    wake_.wait(lock, wanted);
                }
                dozing_.store(false, std::memory_order_relaxed);
            }
            stopping = stopping_;
            flushWanted_ = false;
            wakeWanted_ = false;
        }
        // Taken after the close was asked for, so it holds every save made.
        saves_.takeInto(taken_);
        if (taken_.empty()) {
            continue;
        }
        idleSince = std::chrono::steady_clock::now();
        write(taken_);
        {
            const std::lock_guard lock(queueLock_);
            written_ = taken_.back().order;
        }
        drained_.notify_all();
    }
    // Closing saves what a failed write still holds, or names what is lost.
    const std::lock_guard backend(backendLock_);
    lost_ = backend_->finish();
}

void BackgroundPreferenceStore::write(const std::vector<Save>& saves) {
    // Several saves of one key in one pick-up write as one: the last set, then the highest raise
    // made after it, which leaves the file as writing each in turn would.
    std::map<const std::string*, Pending> byKey;
    bool clearFirst = false;
    for (const Save& save : saves) {
        if (save.kind == Save::Kind::Clear) {
            byKey.clear();
            clearFirst = true;
            continue;
        }
        Pending& pending = byKey[save.key];
        pending.order = save.order;
        if (save.kind == Save::Kind::Raise) {
            pending.raise = std::max(pending.raise.value_or(save.number), save.number);
        } else {
            pending.set = save.isText ? PreferenceValue(save.text) : PreferenceValue(save.number);
            pending.raise.reset();
        }
    }
    std::vector<std::pair<const std::string*, const Pending*>> inOrder;
    inOrder.reserve(byKey.size());
    for (const auto& [key, pending] : byKey) {
        inOrder.emplace_back(key, &pending);
    }
    std::sort(inOrder.begin(), inOrder.end(),
              [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    if (clearFirst) {
        const std::lock_guard backend(backendLock_);
        backend_->clear();
        noteBackend();
    }
    for (const auto& [key, pending] : inOrder) {
        const std::lock_guard backend(backendLock_);
        if (pending->set) {
            if (const int* number = std::get_if<int>(&*pending->set)) {
                backend_->setInt(*key, *number);
            } else {
                backend_->setString(*key, std::get<std::string>(*pending->set));
            }
        }
        if (pending->raise) {
            backend_->raiseInt(*key, *pending->raise);
        }
        noteBackend();
    }
}

void BackgroundPreferenceStore::noteBackend() {
    // Stored only when changed, so that the frame's next read finds the line in its cache.
    if (backendLogged_.load(std::memory_order_relaxed) != backendLog_.total()) {
        backendLogged_ = backendLog_.total();
    }
    if (keepsChanges_.load(std::memory_order_relaxed) != backend_->keepsChanges()) {
        keepsChanges_ = backend_->keepsChanges();
    }
}

BackgroundPreferenceStore::Entry& BackgroundPreferenceStore::know(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Known{}).first;
    }
    return *it;
}

bool BackgroundPreferenceStore::change(Entry& entry) {
    // Once finished, the store keeps to memory.
    if (!writing_) {
        return false;
    }
    if (!entry.second.listed) {
        entry.second.listed = true;
        changed_.push_back(&entry);
    }
    return true;
}

void BackgroundPreferenceStore::endFrame() {
    if (changed_.empty() && !clearChanged_) {
        return;
    }
    if (clearChanged_) {
        lastClear_ = ++queued_;
        saves_.putNumber(Save::Kind::Clear, nullptr, 0, lastClear_);
        clearChanged_ = false;
    }
    for (Entry* entry : changed_) {
        const std::string& key = entry->first;
        Known& known = entry->second;
        // A set then a raise in one frame: the value holds the set raised by this copy's guess,
        // and the raise still goes against what the file holds when written.
        if (known.set) {
            known.saved = ++queued_;
            if (const int* number = std::get_if<int>(&known.value)) {
                saves_.putNumber(Save::Kind::Set, &key, *number, known.saved);
            } else {
                saves_.putText(&key, std::get<std::string>(known.value), known.saved);
            }
        }
        if (known.raise) {
            known.saved = ++queued_;
            saves_.putNumber(Save::Kind::Raise, &key, *known.raise, known.saved);
        }
        known.listed = false;
        known.set = false;
        known.raise.reset();
    }
    changed_.clear();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (dozing_.load(std::memory_order_relaxed)) {
        {
            const std::lock_guard lock(queueLock_);
            wakeWanted_ = true;
        }
        wake_.notify_one();
    }
}

void BackgroundPreferenceStore::poll() {
    if (!writing_ || (valuesTaken_ && backendLogged_.load() == logLinesPassed_)) {
        return;
    }
    if (!backendReady_ || !backendLock_.try_lock()) {
        return;
    }
    const std::lock_guard backend(backendLock_, std::adopt_lock);
    if (!valuesTaken_) {
        takeValues();
    }
    passLogLines();
}

void BackgroundPreferenceStore::takeValues() {
    valuesTaken_ = true;
    // A clear not yet written makes every row in the file older than what this run holds.
    if (clearChanged_ || lastClear_ > written_.load()) {
        return;
    }
    for (auto& [key, known] : values_) {
        if (!pending(known)) {
            known.present = false;
        }
    }
    backend_->values().forEach([&](const std::string& key, const PreferenceValue& value) {
        Known& known = know(key).second;
        if (!pending(known)) {
            known.value = value;
            known.present = true;
        }
    });
}

void BackgroundPreferenceStore::passLogLines() {
    const std::size_t total = backendLog_.total();
    const auto& lines = backendLog_.lines();
    const std::size_t fresh = std::min(total - logLinesPassed_, lines.size());
    for (auto it = lines.end() - static_cast<std::ptrdiff_t>(fresh); it != lines.end(); ++it) {
        log_.write(*it);
    }
    logLinesPassed_ = total;
}

int BackgroundPreferenceStore::getInt(std::string_view key, int defaultValue) {
    poll();
    const auto it = values_.find(key);
    const int* number =
        it != values_.end() && it->second.present ? std::get_if<int>(&it->second.value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string BackgroundPreferenceStore::getString(std::string_view key) {
    poll();
    const auto it = values_.find(key);
    const std::string* text = it != values_.end() && it->second.present
                                  ? std::get_if<std::string>(&it->second.value)
                                  : nullptr;
    return text != nullptr ? *text : std::string();
}

std::optional<PreferenceValue> BackgroundPreferenceStore::find(std::string_view key) {
    poll();
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) {
        return std::nullopt;
    }
    return it->second.value;
}

template <typename Value>
void BackgroundPreferenceStore::set(std::string_view key, Value value) {
    poll();
    Entry& entry = know(key);
    assign(entry.second.value, value);
    entry.second.present = true;
    if (change(entry)) {
        entry.second.set = true;
        entry.second.raise.reset();
    }
}

void BackgroundPreferenceStore::setInt(std::string_view key, int value) {
    set(key, value);
}

void BackgroundPreferenceStore::setString(std::string_view key, std::string_view value) {
    set(key, value);
}

void BackgroundPreferenceStore::clear() {
    poll();
    for (auto& [key, known] : values_) {
        known.present = false;
    }
    if (!writing_) {
        return;
    }
    // What this frame changed before the clear is gone with it.
    for (Entry* entry : changed_) {
        entry->second.listed = false;
        entry->second.set = false;
        entry->second.raise.reset();
    }
    changed_.clear();
    clearChanged_ = true;
}

int BackgroundPreferenceStore::raiseInt(std::string_view key, int atLeast) {
    poll();
    Entry& entry = know(key);
    Known& known = entry.second;
    const int* cached = known.present ? std::get_if<int>(&known.value) : nullptr;
    // The writer raises the file against what it holds; until then the higher of the two
    // this copy knows is the answer, and the next refresh brings in the file's.
    const int guess = cached != nullptr && *cached > atLeast ? *cached : atLeast;
    assign(known.value, guess);
    known.present = true;
    if (change(entry)) {
        known.raise = std::max(known.raise.value_or(atLeast), atLeast);
    }
    return guess;
}

void BackgroundPreferenceStore::refresh() {
    poll();
    // A writer waiting on a lock leaves the view as it is rather than holding up the screen.
    if (!writing_ || !backendReady_ || !backendLock_.try_lock_for(kRefreshWait)) {
        return;
    }
    const std::lock_guard backend(backendLock_, std::adopt_lock);
    backend_->refresh();
    takeValues();
    passLogLines();
}

void BackgroundPreferenceStore::flush() {
    if (!writing_) {
        return;
    }
    endFrame();
    {
        std::unique_lock lock(queueLock_);
        if (written_.load() < queued_) {
            flushWanted_ = true;
            wake_.notify_one();
            drained_.wait_for(lock, kFlushWait, [&] { return written_.load() >= queued_; });
        }
    }
    poll();
}

bool BackgroundPreferenceStore::opened() {
    poll();
    return valuesTaken_;
}

}  // namespace ws
