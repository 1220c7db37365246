#include "UiOverlay.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <cstdio>
#include <fstream>

namespace ws::desktop {
namespace {

// The font is rasterised once at this size and scaled when drawn; large enough that text on a
// 1080p window stays crisp without making the glyph atlas huge.
constexpr float kFontPixels = 36.0f;

}  // namespace

UiOverlay::UiOverlay(const DesktopWindow& window, const std::string& fontPath,
                     const std::string& extraGlyphs) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is worth persisting
    io.LogFilename = nullptr;
    // Lines are drawn as fringed geometry, like fills, so they need no texture read; see
    // ImGuiGlRenderer.
    io.Fonts->Flags |= ImFontAtlasFlags_NoBakedLines;
    // The atlas is as tall as its glyphs need: rounded up to a power of two, the CJK set's
    // 2048 x 1196 would take 2048 x 2048, 1.7 MiB of texture holding nothing.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;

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
    renderer_ = std::make_unique<ImGuiGlRenderer>();
    // Once the atlas is a texture, its pixels and the font file it was cut from are dead weight
    // (several MiB, the CJK font being large); the glyphs it drew stay.
    io.Fonts->ClearTexData();
    io.Fonts->ClearInputData();
    painter_ = std::make_unique<ImGuiPainter>(font_, ImGuiGlRenderer::solidTexture());
}

UiOverlay::~UiOverlay() {
    renderer_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiOverlay::handleEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

const frontend::UiInput& UiOverlay::draw(const frontend::UiList& list) {
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const ImGuiIO& io = ImGui::GetIO();
    frontend::UiPointer pointer;
    pointer.position = {io.MousePos.x, io.MousePos.y};
    pointer.down = ImGui::IsMouseDown(ImGuiMouseButton_Left);
    pointer.pressed = ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    pointer.released = ImGui::IsMouseReleased(ImGuiMouseButton_Left);
    pointer.moved = io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f;
    const frontend::UiInput& input =
        canvas_.draw(list, {io.DisplaySize.x, io.DisplaySize.y}, pointer, *painter_);

    ImGui::Render();
    renderer_->render(*ImGui::GetDrawData());
    return input;
}

}  // namespace ws::desktop
