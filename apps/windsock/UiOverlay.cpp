#include "UiOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <glm/vec3.hpp>

namespace ws::desktop {
namespace {

// The font is rasterised once at this size and scaled when drawn; large enough that text on a
// 1080p window stays crisp without making the glyph atlas huge.
constexpr float kFontPixels = 36.0f;

ImU32 toColour(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

glm::vec4 darker(const glm::vec4& c, float f) {
    return glm::vec4(glm::vec3(c) * f, c.a);
}

bool contains(const UiItem& item, glm::vec2 p) {
    return p.x >= item.position.x && p.y >= item.position.y &&
           p.x < item.position.x + item.size.x && p.y < item.position.y + item.size.y;
}

/// The handle's rectangle in reference space: [start, end) along the bar's axis.
struct HandleSpan {
    float start;
    float length;
};

HandleSpan handleSpan(const UiItem& bar) {
    const float track = bar.vertical ? bar.size.y : bar.size.x;
    const float length = std::clamp(bar.handleFraction, 0.05f, 1.0f) * track;
    const float travel = track - length;
    const float value = std::clamp(bar.value, 0.0f, 1.0f);
    // Vertical bars count from the bottom, so value 1 puts the handle at the top.
    const float start = bar.vertical ? (1.0f - value) * travel : value * travel;
    return {start, length};
}

float valueAt(const UiItem& bar, float pointerAlong, float grabOffset) {
    const float track = bar.vertical ? bar.size.y : bar.size.x;
    const float travel = track - std::clamp(bar.handleFraction, 0.05f, 1.0f) * track;
    if (travel <= 0.0f) {
        return 0.0f;
    }
    const float fraction = std::clamp((pointerAlong - grabOffset) / travel, 0.0f, 1.0f);
    return bar.vertical ? 1.0f - fraction : fraction;
}

}  // namespace

UiOverlay::UiOverlay(const DesktopWindow& window, const std::string& fontPath,
                     const std::string& extraGlyphs) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is worth persisting
    io.LogFilename = nullptr;

    const bool readable = std::ifstream(fontPath).good();
    if (readable) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        builder.AddText("恭喜获得奖励，。！？：；、“”（）《》—…·");
        if (!extraGlyphs.empty()) {
            builder.AddText(extraGlyphs.c_str());
        }
        ImVector<ImWchar> ranges;
        builder.BuildRanges(&ranges);
        ImFontConfig config;
        // Oversampling triples the atlas for a few thousand glyphs; CJK strokes do not need it.
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        font_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kFontPixels, &config, ranges.Data);
        if (font_ != nullptr) {
            // The atlas keeps a pointer to the ranges until it is built; build while they live.
            io.Fonts->Build();
        }
    }
    cjkFont_ = font_ != nullptr;
    if (!cjkFont_) {
        std::fprintf(stderr,
                     "windsock: CJK font %s not found, Chinese text will not show (install "
                     "fonts-wqy-microhei); using the built-in font\n",
                     fontPath.c_str());
        ImFontConfig config;
        config.SizePixels = 26.0f;
        font_ = io.Fonts->AddFontDefault(&config);
    }
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    input_.clicks.reserve(8);
    input_.drags.reserve(8);
}

UiOverlay::~UiOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiOverlay::handleEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

glm::vec2 UiOverlay::toReference(glm::vec2 windowPoint) const {
    return (windowPoint - origin_) / scale_;
}

glm::vec2 UiOverlay::toScreen(glm::vec2 referencePoint) const {
    return origin_ + referencePoint * scale_;
}

int UiOverlay::hitTest(const UiList& list, glm::vec2 point) const {
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        const bool pointerItem = it->kind == UiKind::Button || it->kind == UiKind::ScrollBar;
        if (pointerItem && it->interactive && contains(*it, point)) {
            return static_cast<int>(list.items.rend() - it) - 1;
        }
    }
    return -1;
}

const UiInput& UiOverlay::draw(const UiList& list) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const ImVec2 display = ImGui::GetIO().DisplaySize;
    scale_ = std::max(std::min(display.x / kReferenceWidth, display.y / kReferenceHeight), 1e-3f);
    origin_ =
        (glm::vec2(display.x, display.y) - glm::vec2(kReferenceWidth, kReferenceHeight) * scale_) *
        0.5f;

    trackPointer(list);
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const glm::vec2 pointer = toReference(glm::vec2(mouse.x, mouse.y));
    const bool down = ImGui::IsMouseDown(ImGuiMouseButton_Left);
    const int hoveredIndex = hitTest(list, pointer);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const UiItem& item = list.items[i];
        const bool mine = pressedId_ >= 0 && item.id == pressedId_;
        const bool hovered = hoveredIndex >= 0 && static_cast<std::size_t>(hoveredIndex) == i;
        drawItem(item, mine && down && hovered, hovered);
    }

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return input_;
}

void UiOverlay::trackPointer(const UiList& list) {
    input_.clicks.clear();
    input_.drags.clear();
    const ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 pointer = toReference(glm::vec2(io.MousePos.x, io.MousePos.y));
    const int hovered = hitTest(list, pointer);
    const UiItem* hoveredItem =
        hovered >= 0 ? &list.items[static_cast<std::size_t>(hovered)] : nullptr;

    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        pressedId_ = hoveredItem != nullptr ? hoveredItem->id : -1;
        pressedIsBar_ = hoveredItem != nullptr && hoveredItem->kind == UiKind::ScrollBar;
        if (pressedIsBar_) {
            const UiItem& bar = *hoveredItem;
            const HandleSpan span = handleSpan(bar);
            const float along =
                bar.vertical ? pointer.y - bar.position.y : pointer.x - bar.position.x;
            // Grabbing the handle keeps the grab point under the pointer; a press on the track
            // jumps the handle's middle to the pointer first.
            const bool onHandle = along >= span.start && along < span.start + span.length;
            grabOffset_ = onHandle ? along - span.start : span.length * 0.5f;
        }
    }

    if (pressedIsBar_ && pressedId_ >= 0 && ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        const bool justPressed = ImGui::IsMouseClicked(ImGuiMouseButton_Left);
        const bool moved = io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f;
        if (justPressed || moved) {
            for (const UiItem& item : list.items) {
                if (item.id == pressedId_ && item.kind == UiKind::ScrollBar) {
                    const float along =
                        item.vertical ? pointer.y - item.position.y : pointer.x - item.position.x;
                    input_.drags.push_back({item.id, valueAt(item, along, grabOffset_)});
                    break;
                }
            }
        }
    }

    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
        UiClick click;
        click.point = pointer;
        const bool sameButton = !pressedIsBar_ && pressedId_ >= 0 && hoveredItem != nullptr &&
                                hoveredItem->id == pressedId_ &&
                                hoveredItem->kind == UiKind::Button;
        click.buttonId = sameButton ? pressedId_ : -1;
        click.pressedId = pressedId_;
        click.pressedScrollBar = pressedIsBar_;
        input_.clicks.push_back(click);
        pressedId_ = -1;
        pressedIsBar_ = false;
    }
    input_.pointerCaptured = hoveredItem != nullptr || pressedId_ >= 0;
}

void UiOverlay::drawItem(const UiItem& item, bool held, bool hovered) {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const glm::vec2 min = toScreen(item.position);
    const glm::vec2 max = toScreen(item.position + item.size);
    const ImVec2 a(min.x, min.y);
    const ImVec2 b(max.x, max.y);
    const float rounding = item.cornerRadius * scale_;

    switch (item.kind) {
        case UiKind::Panel:
            draw->AddRectFilled(a, b, toColour(item.colour), rounding);
            break;
        case UiKind::Banner: {
            const float shadow = 4.0f * scale_;
            draw->AddRectFilled(ImVec2(a.x + shadow, a.y + shadow),
                                ImVec2(b.x + shadow, b.y + shadow), IM_COL32(0, 0, 0, 90),
                                rounding);
            draw->AddRectFilled(a, b, toColour(item.colour), rounding);
            break;
        }
        case UiKind::Button: {
            const bool pressed = held || item.pressed;
            const glm::vec4 fill = pressed   ? darker(item.colour, 0.7f)
                                   : hovered ? darker(item.colour, 1.12f)
                                             : item.colour;
            const float drop = pressed ? 0.0f : 4.0f * scale_;
            draw->AddRectFilled(ImVec2(a.x, a.y + drop), ImVec2(b.x, b.y + drop),
                                toColour(darker(item.colour, 0.55f)), rounding);
            draw->AddRectFilled(a, b, toColour(fill), rounding);
            break;
        }
        case UiKind::ScrollBar: {
            draw->AddRectFilled(a, b, toColour(item.colour), rounding);
            const HandleSpan span = handleSpan(item);
            const glm::vec2 start =
                item.vertical ? glm::vec2(0.0f, span.start) : glm::vec2(span.start, 0.0f);
            const glm::vec2 extent = item.vertical ? glm::vec2(item.size.x, span.length)
                                                   : glm::vec2(span.length, item.size.y);
            const glm::vec2 hMin = toScreen(item.position + start);
            const glm::vec2 hMax = toScreen(item.position + start + extent);
            const glm::vec4 handle = held ? darker(item.handleColour, 0.8f) : item.handleColour;
            draw->AddRectFilled(ImVec2(hMin.x, hMin.y), ImVec2(hMax.x, hMax.y), toColour(handle),
                                rounding);
            break;
        }
        case UiKind::Label:
            break;
    }

    if (item.text.empty() || item.kind == UiKind::ScrollBar) {
        return;
    }
    const float size = item.fontSize * scale_;
    const float wrap = item.kind == UiKind::Label ? b.x - a.x : 0.0f;
    const char* begin = item.text.data();
    const char* end = begin + item.text.size();
    const ImVec2 textSize = font_->CalcTextSizeA(size, 1e9f, wrap, begin, end);
    float x = a.x;
    if (item.align == UiAlign::Centre) {
        x = 0.5f * (a.x + b.x - textSize.x);
    } else if (item.align == UiAlign::Right) {
        x = b.x - textSize.x;
    }
    const float y = item.kind == UiKind::Label && wrap > 0.0f && textSize.y > b.y - a.y
                        ? a.y
                        : 0.5f * (a.y + b.y - textSize.y);
    const float shadow = std::max(1.0f, 2.0f * scale_);
    if (item.kind == UiKind::Label) {
        // A soft drop shadow keeps HUD text readable over bright sky.
        draw->AddText(font_, size, ImVec2(x + shadow, y + shadow),
                      IM_COL32(0, 0, 0, static_cast<int>(150 * item.textColour.a)), begin, end,
                      wrap);
    }
    draw->AddText(font_, size, ImVec2(x, y), toColour(item.textColour), begin, end, wrap);
}

}  // namespace ws::desktop
