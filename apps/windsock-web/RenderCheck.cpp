// Draws level 1 with the desktop's renderer in a WebGL 2 context and judges the picture: the
// browser build's check that the shared renderer, its shaders (with the version line swapped)
// and the scene translation work under WebGL 2. The verdict goes to the page and the console.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "frontend/render/DrawList.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/SceneDrawing.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "shared/SceneNames.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

EM_JS(void, showVerdict, (const char* text), {
    const line = UTF8ToString(text);
    document.getElementById('verdict').textContent = line;
    console.log(line);
});

struct Band {
    double r = 0.0, g = 0.0, b = 0.0;
};

// Mean colour of rows [from, to) of a bottom-up RGBA image.
Band meanOf(const std::vector<unsigned char>& pixels, int from, int to) {
    Band band;
    double count = 0.0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            band.r += p[0];
            band.g += p[1];
            band.b += p[2];
            count += 1.0;
        }
    }
    band.r /= count;
    band.g /= count;
    band.b /= count;
    return band;
}

// Median wall time of one call of draw, each finished by a one-pixel read so the GPU's work
// is inside the measure.
template <class Draw>
double medianMilliseconds(Draw draw) {
    std::vector<double> times;
    unsigned char pixel[4];
    for (int i = 0; i < 41; ++i) {
        const double start = emscripten_get_now();
        draw();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        times.push_back(emscripten_get_now() - start);
    }
    std::nth_element(times.begin(), times.begin() + 20, times.end());
    return times[20];
}

std::string judge() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.preserveDrawingBuffer = EM_TRUE;
    emscripten_set_canvas_element_size("#canvas", kWidth, kHeight);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        return "render check: failed: no WebGL 2 context";
    }
    ws::frontend::GlRenderer renderer;
    ws::GameSession session;
    ws::Levelsslection::LevelSelected = 1;
    if (!session.start(ws::scenes::kLevel)) {
        return "render check: failed: level scene did not load";
    }
    session.runFrames(30);
    ws::frontend::SceneDrawing drawing;
    ws::frontend::DrawList draw;
    drawing.translate(session.engine().scene(), ws::frontend::ViewMode::SceneCamera, draw);
    renderer.render(draw, {kWidth, kHeight});
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        return "render check: failed: GL error " + std::to_string(error);
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::set<unsigned> colours;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        colours.insert((unsigned{pixels[i]} >> 3) << 10 | (unsigned{pixels[i + 1]} >> 3) << 5 |
                       (unsigned{pixels[i + 2]} >> 3));
    }
    const Band sky = meanOf(pixels, kHeight * 5 / 6, kHeight);
    const Band ground = meanOf(pixels, 0, kHeight / 6);
    const bool blueSky = sky.b > sky.r && sky.b > 100.0;
    const bool distinctGround = std::abs(ground.b - sky.b) + std::abs(ground.g - sky.g) > 40.0;
    // The same frame next to a bare clear of the same canvas: the cost of the scene itself.
    const double frame = medianMilliseconds([&] {
        drawing.translate(session.engine().scene(), ws::frontend::ViewMode::SceneCamera, draw);
        renderer.render(draw, {kWidth, kHeight});
    });
    const double clear = medianMilliseconds([] {
        glClearColor(0.5f, 0.6f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    char timing[120];
    std::snprintf(timing, sizeof timing, "; level 1 frame %.2f ms median, bare clear %.2f ms",
                  frame, clear);
    char text[300];
    std::snprintf(
        text, sizeof text,
        "render check: %s: %s, camera %s, %zu colours, sky %.0f/%.0f/%.0f, ground %.0f/%.0f/%.0f",
        blueSky && distinctGround && colours.size() >= 200 && drawing.sawCamera() ? "ok" : "failed",
        ws::frontend::GlRenderer::describeContext().c_str(),
        drawing.sawCamera() ? "seen" : "missing", colours.size(), sky.r, sky.g, sky.b, ground.r,
        ground.g, ground.b);
    return std::string(text) + timing;
}

}  // namespace

int main() {
    std::string verdict;
    try {
        verdict = judge();
    } catch (const std::exception& e) {
        verdict = std::string("render check: failed: ") + e.what();
    }
    showVerdict(verdict.c_str());
    return 0;
}
