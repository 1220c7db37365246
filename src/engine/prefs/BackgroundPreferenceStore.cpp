#include "engine/prefs/BackgroundPreferenceStore.h"

#include <algorithm>
#include <utility>

namespace ws {
namespace {

void copyValue(MemoryPreferenceStore& into, const std::string& key, const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        into.setInt(key, *number);
    } else {
        into.setString(key, std::get<std::string>(value));
    }
}

}  // namespace

BackgroundPreferenceStore::BackgroundPreferenceStore(std::string path, DeviceLog& log,
                                                     std::chrono::milliseconds startWait)
    : path_(std::move(path)), log_(log) {
    backendLog_.setEcho(false);
    writer_ = std::thread([this] { run(); });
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
    if (!writer_.joinable()) {
        return 0;
    }
    {
        std::unique_lock lock(queueLock_);
        // A store still opening gets a last moment to open, so the queued saves can land.
        drained_.wait_for(lock, kFlushWait, [&] { return backendReady_.load(); });
        stopping_ = true;
    }
    giveUp_ = true;
    wake_.notify_one();
    writer_.join();
    passLogLines();
    return lost_;
}

void BackgroundPreferenceStore::run() {
    {
        const std::lock_guard backend(backendLock_);
        backend_ = std::make_unique<SqlitePreferenceStore>(
            path_, backendLog_, SqlitePreferenceStore::Access::ReadWrite, &giveUp_);
        backendLogged_ = backendLog_.total();
        keepsChanges_ = backend_->keepsChanges();
    }
    {
        const std::lock_guard lock(queueLock_);
        backendReady_ = true;
    }
    drained_.notify_all();
    while (true) {
        Save save;
        {
            std::unique_lock lock(queueLock_);
            wake_.wait(lock, [&] { return stopping_ || !saves_.empty(); });
            if (saves_.empty()) {
                break;
            }
            save = std::move(saves_.front());
            saves_.pop_front();
        }
        {
            const std::lock_guard backend(backendLock_);
            apply(save);
            backendLogged_ = backendLog_.total();
            keepsChanges_ = backend_->keepsChanges();
        }
        {
            const std::lock_guard lock(queueLock_);
            written_ = save.number;
        }
        drained_.notify_all();
    }
    // Closing saves what a failed write still holds, or names what is lost.
    const std::lock_guard backend(backendLock_);
    lost_ = backend_->finish();
}

void BackgroundPreferenceStore::apply(const Save& save) {
    switch (save.kind) {
        case Save::Kind::Set:
            if (const int* number = std::get_if<int>(&save.value)) {
                backend_->setInt(save.key, *number);
            } else {
                backend_->setString(save.key, std::get<std::string>(save.value));
            }
            break;
        case Save::Kind::Raise:
            backend_->raiseInt(save.key, std::get<int>(save.value));
            break;
        case Save::Kind::Clear:
            backend_->clear();
            break;
    }
}

void BackgroundPreferenceStore::queue(Save save) {
    // Once finished, the store keeps to memory.
    if (!writer_.joinable()) {
        return;
    }
    save.number = ++queued_;
    if (save.kind == Save::Kind::Clear) {
        lastClear_ = save.number;
    } else if (auto it = lastQueued_.find(save.key); it != lastQueued_.end()) {
        it->second = save.number;
    } else {
        lastQueued_.emplace(save.key, save.number);
    }
    {
        const std::lock_guard lock(queueLock_);
        saves_.push_back(std::move(save));
    }
    wake_.notify_one();
}

void BackgroundPreferenceStore::poll() {
    if (!writer_.joinable() || (valuesTaken_ && backendLogged_.load() == logLinesPassed_)) {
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

bool BackgroundPreferenceStore::pending(std::string_view key) const {
    const auto it = lastQueued_.find(key);
    return it != lastQueued_.end() && it->second > written_.load();
}

void BackgroundPreferenceStore::takeValues() {
    valuesTaken_ = true;
    // A clear not yet written makes every row in the file older than what this run holds.
    if (lastClear_ > written_.load()) {
        return;
    }
    MemoryPreferenceStore fresh;
    backend_->values().forEach([&](const std::string& key, const PreferenceValue& value) {
        if (!pending(key)) {
            copyValue(fresh, key, value);
        }
    });
    cache_.forEach([&](const std::string& key, const PreferenceValue& value) {
        if (pending(key)) {
            copyValue(fresh, key, value);
        }
    });
    cache_ = std::move(fresh);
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
    return cache_.getInt(key, defaultValue);
}

std::string BackgroundPreferenceStore::getString(std::string_view key) {
    poll();
    return cache_.getString(key);
}

std::optional<PreferenceValue> BackgroundPreferenceStore::find(std::string_view key) {
    poll();
    return cache_.find(key);
}

void BackgroundPreferenceStore::setInt(std::string_view key, int value) {
    poll();
    cache_.setInt(key, value);
    queue(Save{Save::Kind::Set, std::string(key), value, 0});
}

void BackgroundPreferenceStore::setString(std::string_view key, std::string_view value) {
    poll();
    cache_.setString(key, value);
    queue(Save{Save::Kind::Set, std::string(key), std::string(value), 0});
}

void BackgroundPreferenceStore::clear() {
    poll();
    cache_.clear();
    queue(Save{Save::Kind::Clear, {}, 0, 0});
}

int BackgroundPreferenceStore::raiseInt(std::string_view key, int atLeast) {
    poll();
    const PreferenceValue* known = cache_.peek(key);
    const int* cached = known != nullptr ? std::get_if<int>(known) : nullptr;
    // The writer raises the file against what it holds; until then the higher of the two
    // this copy knows is the answer, and the next refresh brings in the file's.
    const int guess = cached != nullptr && *cached > atLeast ? *cached : atLeast;
    cache_.setInt(key, guess);
    queue(Save{Save::Kind::Raise, std::string(key), atLeast, 0});
    return guess;
}

void BackgroundPreferenceStore::refresh() {
    poll();
    // A writer waiting on a lock leaves the view as it is rather than holding up the screen.
    if (!writer_.joinable() || !backendReady_ || !backendLock_.try_lock_for(kRefreshWait)) {
        return;
    }
    const std::lock_guard backend(backendLock_, std::adopt_lock);
    backend_->refresh();
    takeValues();
    passLogLines();
}

void BackgroundPreferenceStore::flush() {
    {
        std::unique_lock lock(queueLock_);
        drained_.wait_for(lock, kFlushWait, [&] { return written_.load() >= queued_; });
    }
    poll();
}

bool BackgroundPreferenceStore::opened() {
    poll();
    return valuesTaken_;
}

}  // namespace ws
