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

bool contains(const UiPlacement::Box& box, glm::vec2 p) {
    return p.x >= box.min.x && p.y >= box.min.y && p.x < box.max.x && p.y < box.max.y;
}

constexpr float kDegrees = 3.14159265f / 180.0f;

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

glm::vec2 UiOverlay::toWindow(const UiList& list, glm::vec2 referencePoint) const {
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        const glm::vec2 min = it->position;
        const glm::vec2 max = it->position + it->size;
        if (it->kind != UiKind::Line && referencePoint.x >= min.x && referencePoint.y >= min.y &&
            referencePoint.x < max.x && referencePoint.y < max.y) {
            return placement_.toWindow(referencePoint, UiPlacement::anchorOf(*it));
        }
    }
    return placement_.toWindow(referencePoint, referencePoint);
}

int UiOverlay::hitTest(const UiList& list, glm::vec2 screen) const {
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        const bool pointerItem = it->kind == UiKind::Button || it->kind == UiKind::ScrollBar;
        if (pointerItem && it->interactive && contains(placement_.toScreen(*it), screen)) {
            return static_cast<int>(list.items.rend() - it) - 1;
        }
    }
    return -1;
}

glm::vec2 UiOverlay::referenceAt(const UiList& list, glm::vec2 screen) const {
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        if (it->kind != UiKind::Line && contains(placement_.toScreen(*it), screen)) {
            return placement_.toReference(screen, UiPlacement::anchorOf(*it));
        }
    }
    const glm::vec2 centred = placement_.toReference(screen, UiPlacement::kReference * 0.5f);
    return placement_.toReference(screen, centred);
}

const UiInput& UiOverlay::draw(const UiList& list) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const ImVec2 display = ImGui::GetIO().DisplaySize;
    placement_ = UiPlacement::fit(glm::vec2(display.x, display.y));
    scale_ = placement_.scale;
    smallestText_ = 0.0f;

    trackPointer(list);
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const glm::vec2 pointer(mouse.x, mouse.y);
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
    const glm::vec2 screen(io.MousePos.x, io.MousePos.y);
    const int hovered = hitTest(list, screen);
    const UiItem* hoveredItem =
        hovered >= 0 ? &list.items[static_cast<std::size_t>(hovered)] : nullptr;

    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        pressedId_ = hoveredItem != nullptr ? hoveredItem->id : -1;
        pressedIsBar_ = hoveredItem != nullptr && hoveredItem->kind == UiKind::ScrollBar;
        if (pressedIsBar_) {
            const UiItem& bar = *hoveredItem;
            const glm::vec2 pointer = placement_.toReference(screen, UiPlacement::anchorOf(bar));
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
                    const glm::vec2 pointer =
                        placement_.toReference(screen, UiPlacement::anchorOf(item));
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
        click.point = hoveredItem != nullptr
                          ? placement_.toReference(screen, UiPlacement::anchorOf(*hoveredItem))
                          : referenceAt(list, screen);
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
    const UiPlacement::Box box = placement_.toScreen(item);
    const glm::vec2 min = box.min;
    const glm::vec2 max = box.max;
    const glm::vec2 offset = min - item.position * scale_;
    const auto toScreen = [&](glm::vec2 reference) { return reference * scale_ + offset; };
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
        case UiKind::Line:
        case UiKind::Arrow:
        case UiKind::Ring:
            drawShape(item, a, b);
            break;
    }

    const bool shape =
        item.kind == UiKind::Line || item.kind == UiKind::Arrow || item.kind == UiKind::ScrollBar;
    if ((item.text.empty() && item.icon == UiIcon::None) || shape) {
        return;
    }
    const float size = std::max(item.fontSize * scale_ * textScale_, kMinTextPixels);
    smallestText_ = smallestText_ == 0.0f ? size : std::min(smallestText_, size);
    const float wrap = item.kind == UiKind::Label ? b.x - a.x : 0.0f;
    const char* begin = item.text.data();
    const char* end = begin + item.text.size();
    const ImVec2 textSize = font_->CalcTextSizeA(size, 1e9f, wrap, begin, end);
    const float iconWidth = item.icon != UiIcon::None ? size * 0.9f : 0.0f;
    float x = a.x;
    if (item.align == UiAlign::Centre) {
        x = 0.5f * (a.x + b.x - textSize.x - iconWidth);
    } else if (item.align == UiAlign::Right) {
        x = b.x - textSize.x - iconWidth;
    }
    drawIcon(item, a, b, size, x);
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

void UiOverlay::drawShape(const UiItem& item, ImVec2 a, ImVec2 b) {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float thickness = std::max(1.0f, item.thickness * scale_);
    const ImVec2 centre(0.5f * (a.x + b.x), 0.5f * (a.y + b.y));
    if (item.kind == UiKind::Line) {
        draw->AddLine(a, b, toColour(item.colour), thickness);
        return;
    }
    if (item.kind == UiKind::Arrow) {
        const float r = 0.5f * std::min(b.x - a.x, b.y - a.y);
        const float t = item.angle * kDegrees;
        const auto at = [&](float along, float across) {
            // Along the tip's direction and across it, in screen space (y down).
            const float ax = std::sin(t);
            const float ay = -std::cos(t);
            return ImVec2(centre.x + (ax * along - ay * across) * r,
                          centre.y + (ay * along + ax * across) * r);
        };
        const ImVec2 tip = at(1.0f, 0.0f);
        const ImVec2 left = at(-0.7f, -0.75f);
        const ImVec2 right = at(-0.7f, 0.75f);
        draw->AddTriangleFilled(tip, left, right, toColour(item.colour));
        // A dark rim keeps the shape readable over any ground or sky.
        draw->AddTriangle(tip, left, right, IM_COL32(0, 0, 0, 170), std::max(1.0f, scale_));
        return;
    }
    const float r = 0.5f * std::min(b.x - a.x, b.y - a.y) - thickness * 0.5f;
    draw->AddCircle(centre, r, toColour(item.colour), 48, thickness);
    const float fill = std::clamp(item.value, 0.0f, 1.0f);
    if (fill > 0.0f) {
        const float start = -90.0f * kDegrees;
        draw->PathArcTo(centre, r, start, start + fill * 360.0f * kDegrees, 48);
        draw->PathStroke(toColour(item.handleColour), 0, thickness);
    }
}

void UiOverlay::drawIcon(const UiItem& item, ImVec2 a, ImVec2 b, float textHeight, float& textX) {
    if (item.icon != UiIcon::Lock) {
        return;
    }
    // A padlock: a shackle arc over a solid body, the height of the text beside it.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float h = textHeight * 0.9f;
    const float w = h * 0.75f;
    const float y = 0.5f * (a.y + b.y) + h * 0.5f;
    const ImU32 colour = toColour(item.textColour);
    draw->AddRectFilled(ImVec2(textX, y - h * 0.55f), ImVec2(textX + w, y), colour, h * 0.1f);
    draw->PathArcTo(ImVec2(textX + w * 0.5f, y - h * 0.55f), w * 0.32f, 180.0f * kDegrees,
                    360.0f * kDegrees, 12);
    draw->PathStroke(colour, 0, std::max(1.5f, h * 0.12f));
    textX += textHeight * 0.9f;
}

}  // namespace ws::desktop
