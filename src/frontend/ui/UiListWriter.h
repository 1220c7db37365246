#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "frontend/ui/UiList.h"

namespace ws::frontend {

/// Fills a UiList from the front, frame after frame, reusing the items already there (and their
/// strings' memory), so a steady UI makes no allocation. Call finish() to drop what was not
/// rewritten this frame.
class UiListWriter {
  public:
    /// Writes from item `start` on, keeping the ones before it.
    explicit UiListWriter(UiList& list, std::size_t start = 0) : list_(list), used_(start) {}

    /// A fresh item at the end of what was written so far.
    UiItem& next() { return reuse(list_, used_); }

    /// Item `used` of `list`, added if the list is that short, cleared but for its string's
    /// memory, which later frames reuse; `used` moves on past it.
    static UiItem& reuse(UiList& list, std::size_t& used) {
        if (used == list.items.size()) {
            list.items.emplace_back();
        }
        UiItem& item = list.items[used++];
        std::string text = std::move(item.text);
        item = UiItem{};
        item.text = std::move(text);
        item.text.clear();
        return item;
    }

    /// A window item of the given kind laid out in reference space.
    UiItem& add(UiKind kind, int id, glm::vec2 position, glm::vec2 size, float fontSize = 24.0f) {
        UiItem& item = next();
        item.kind = kind;
        item.id = id;
        item.position = position;
        item.size = size;
        item.fontSize = fontSize;
        return item;
    }

    std::size_t used() const { return used_; }
    void finish() { list_.items.resize(used_); }

  private:
    UiList& list_;
    std::size_t used_ = 0;
};

}  // namespace ws::frontend
