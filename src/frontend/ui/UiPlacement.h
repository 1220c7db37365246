#pragma once

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "frontend/ui/UiItem.h"

namespace ws::frontend {

/// Where the 1280 x 720 reference layout lands in a window of any size. The layout is scaled
/// uniformly to fit; the room left over on the long axis is shared out by where each item's anchor
/// lies, so items near a window edge stay on that edge and items in between keep their place
/// relative to the window (never crossing each other). Items that span the reference screen
/// (covers, banner strips) stretch to the window's full width or height.
struct UiPlacement {
    static constexpr glm::vec2 kReference{1280.0f, 720.0f};
    /// Anchors this close to an edge, as a fraction of the reference size, stick to that edge.
    static constexpr float kEdgeBand = 0.15f;

    glm::vec2 window{kReference};
    float scale = 1.0f;
    glm::vec2 slack{0.0f};

    static UiPlacement fit(glm::vec2 window) {
        UiPlacement p;
        p.window = glm::max(window, glm::vec2(1.0f));
        p.scale = std::max(std::min(p.window.x / kReference.x, p.window.y / kReference.y), 1e-3f);
        p.slack = p.window - kReference * p.scale;
        return p;
    }

    static glm::vec2 anchorOf(const UiItem& item) {
        return item.anchor.x >= 0.0f ? item.anchor : item.position + item.size * 0.5f;
    }

    /// How far the item at `anchor` moves right and down from the top-left-aligned layout.
    glm::vec2 offsetFor(glm::vec2 anchor) const {
        const glm::vec2 t = glm::clamp(anchor / kReference, 0.0f, 1.0f);
        const auto share = [](float f) {
            return f < kEdgeBand ? 0.0f : f > 1.0f - kEdgeBand ? 1.0f : f;
        };
        return {slack.x * share(t.x), slack.y * share(t.y)};
    }

    struct Box {
        glm::vec2 min;
        glm::vec2 max;
    };

    Box toScreen(const UiItem& item) const {
        const glm::vec2 offset = offsetFor(anchorOf(item));
        Box box{item.position * scale + offset, (item.position + item.size) * scale + offset};
        // Lines may run either way; only boxes that cover the reference screen stretch.
        if (item.kind != UiKind::Line) {
            for (int axis = 0; axis < 2; ++axis) {
                if (item.size[axis] >= 0.95f * kReference[axis]) {
                    const float k = window[axis] / kReference[axis];
                    box.min[axis] = item.position[axis] * k;
                    box.max[axis] = (item.position[axis] + item.size[axis]) * k;
                }
            }
        }
        return box;
    }

    /// The reference point under `screen` for an item placed by `anchor`.
    glm::vec2 toReference(glm::vec2 screen, glm::vec2 anchor) const {
        return (screen - offsetFor(anchor)) / scale;
    }
    glm::vec2 toWindow(glm::vec2 reference, glm::vec2 anchor) const {
        return reference * scale + offsetFor(anchor);
    }
};

}  // namespace ws::frontend
