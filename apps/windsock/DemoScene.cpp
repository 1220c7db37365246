/*
 * Builds a small airfield and its overlay once, as a draw list and a UI list, then animates them
 * by rewriting single entries. The build steps note the index at which each moving item lands, and
 * update() goes back through those indices, so the order of the pushes is part of the contract
 * between them. The scene's pose depends only on the time passed to update(), not on the previous
 * frame. apply() is the way back from the overlay: drags change the scroll bars' values and a
 * click on the button prints a line.
 */
#include "DemoScene.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

namespace ws::desktop {
namespace {

// Must equal the number of base points buildWorld() passes to addRunwayLight(), because update()
// indexes lights, bulbs and glows up to this count.
constexpr int kLamps = 4;
// At t = 0 the clock reads 131 / 60 = 2 and 131 % 60 = 11, so "02:11".
constexpr int kCountdownSeconds = 131;
// These ids go into the UI items and come back in clicks and drags, which is how apply() finds its
// target.
constexpr int kButtonPlay = 1;
constexpr int kBarList = 2;
constexpr int kBarZoom = 3;

// The matrices multiply as translate, Y, X, Z, scale, so a point is scaled first, then turned
// about z, x and y, and moved last. Scaling along the shape's own axes keeps a turned part from
// being skewed.
glm::mat4 placed(glm::vec3 position, glm::vec3 scale, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

// Alpha is set to 1 here; a see-through item has to change it afterwards, as the landing zone
// does.
frontend::MeshItem mesh(frontend::MeshKind kind, glm::mat4 world, glm::vec3 colour) {
    frontend::MeshItem item;
    item.kind = kind;
    item.world = world;
    item.colour = glm::vec4(colour, 1.0f);
    return item;
}

// Aircraft parts in the aircraft's own frame (nose towards -Z), placed by one shared transform.
struct Part {
    frontend::MeshKind kind;
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec3 colour;
};

constexpr glm::vec3 kWhite(0.93f, 0.93f, 0.95f);
constexpr glm::vec3 kRed(0.80f, 0.14f, 0.10f);
// The order matters: update() pairs entry i with the i-th aircraft mesh, and kPropeller picks one
// entry by its position.
const Part kAircraft[] = {
    {frontend::MeshKind::AircraftPart, {0.0f, 0.0f, 0.0f}, {1.4f, 1.5f, 8.0f}, kWhite},
    {frontend::MeshKind::Sphere, {0.0f, 0.0f, -4.0f}, {1.4f, 1.5f, 1.6f}, kWhite},
    {frontend::MeshKind::Box, {0.0f, 0.75f, -1.6f}, {1.0f, 0.6f, 1.8f}, {0.12f, 0.18f, 0.28f}},
    {frontend::MeshKind::Box, {0.0f, -0.25f, -0.9f}, {11.0f, 0.18f, 1.8f}, kRed},
    {frontend::MeshKind::Box, {0.0f, 0.1f, 3.7f}, {4.0f, 0.12f, 1.0f}, kRed},
    {frontend::MeshKind::AircraftPart, {0.0f, 1.05f, 3.7f}, {0.16f, 1.6f, 1.3f}, kRed},
    {frontend::MeshKind::Cylinder, {0.0f, -1.2f, -2.5f}, {0.18f, 0.4f, 0.18f}, {0.2f, 0.2f, 0.2f}},
    {frontend::MeshKind::Box, {0.0f, 0.0f, -4.85f}, {0.12f, 2.8f, 0.08f}, {0.15f, 0.15f, 0.15f}},
};
// Index into kAircraft of the thin upright box ahead of the nose. Adding or removing a part before
// it means changing this number too.
constexpr std::size_t kPropeller = 7;
const glm::vec3 kAircraftPosition(0.0f, 3.2f, -12.0f);

}  // namespace

// update() comes last because it needs the indices both build steps record. It also gives the
// aircraft parts their first real transforms, so the lists are ready to draw before the caller's
// first update.
DemoScene::DemoScene() {
    buildWorld();
    buildUi();
    update(0.0);
}

void DemoScene::buildWorld() {
    draw_.camera =
        frontend::CameraView::lookingAt({4.0f, 7.5f, 6.0f}, {-1.0f, 2.0f, -70.0f}, 58.0f);
    frontend::Environment& env = draw_.environment;
    env.sunDirection = glm::vec3(-0.5f, 0.65f, 0.45f);
    env.sunColour = glm::vec3(1.0f, 0.92f, 0.8f) * 0.9f;

    auto& meshes = draw_.meshes;
    // The flat surfaces lie slightly above y = 0 (0.02, 0.015 and 0.03), which keeps them from
    // sharing a depth with anything drawn at ground level.
    frontend::MeshItem runway = mesh(
        frontend::MeshKind::Plane, placed({0, 0.02f, -330}, {3.0f, 1, 70}), {0.30f, 0.31f, 0.33f});
    runway.pattern = frontend::SurfacePattern::RunwayStripes;
    runway.textureTiling = {1.0f, 35.0f};
    meshes.push_back(runway);
    meshes.push_back(mesh(frontend::MeshKind::Plane, placed({48, 0.015f, -60}, {5, 1, 8}),
                          {0.55f, 0.55f, 0.53f}));

    frontend::MeshItem water = mesh(frontend::MeshKind::Plane,
                                    placed({-95, 0.03f, -170}, {9, 1, 13}), {0.16f, 0.40f, 0.56f});
    water.pattern = frontend::SurfacePattern::WaterRipples;
    water.textureTiling = {6.0f, 9.0f};
    // Taken before the push, so it is the index the water is about to get. An index stays right
    // while the list grows, as long as nothing is inserted ahead of it.
    waterIndex_ = meshes.size();
    meshes.push_back(water);

    // Tower, hangars, windsock.
    meshes.push_back(mesh(frontend::MeshKind::Cylinder, placed({62, 10, -30}, {6, 10, 6}),
                          {0.78f, 0.76f, 0.72f}));
    frontend::MeshItem cab =
        mesh(frontend::MeshKind::Box, placed({62, 22, -30}, {9, 4, 9}), {0.25f, 0.42f, 0.55f});
    meshes.push_back(cab);
    meshes.push_back(
        mesh(frontend::MeshKind::Box, placed({72, 6, -90}, {26, 12, 22}), {0.70f, 0.66f, 0.60f}));
    meshes.push_back(
        mesh(frontend::MeshKind::Box, placed({72, 6, -122}, {26, 12, 22}), {0.62f, 0.64f, 0.66f}));
    meshes.push_back(mesh(frontend::MeshKind::Cylinder, placed({26, 4, -18}, {0.2f, 4, 0.2f}),
                          {0.8f, 0.8f, 0.8f}));
    // The turn of 90 about z comes first and lays the long y axis along x; the 20 about y then
    // swings it sideways.
    frontend::MeshItem sock =
        mesh(frontend::MeshKind::Cylinder,
             placed({24.4f, 7.7f, -18}, {0.7f, 1.6f, 0.7f}, {0, 20, 90}), {1.0f, 0.45f, 0.08f});
    sock.pattern = frontend::SurfacePattern::Checker;
    sock.textureTiling = {1.0f, 5.0f};
    meshes.push_back(sock);

    // Trees along the left of the field and hills far off, so the fog has something to swallow.
    for (int i = 0; i < 12; ++i) {
        // z runs from -20 to -515 in steps of 45, while x cycles through -38, -47 and -56, which
        // staggers the trees in three rows.
        const float z = -20.0f - 45.0f * static_cast<float>(i);
        const float x = -38.0f - 9.0f * static_cast<float>(i % 3);
        meshes.push_back(mesh(frontend::MeshKind::Cylinder, placed({x, 2, z}, {0.7f, 2, 0.7f}),
                              {0.36f, 0.25f, 0.15f}));
        meshes.push_back(mesh(frontend::MeshKind::Sphere, placed({x, 6.5f, z}, {7, 8, 7}),
                              {0.18f, 0.38f, 0.16f}));
    }
    meshes.push_back(mesh(frontend::MeshKind::Sphere, placed({-380, -40, -1000}, {900, 260, 420}),
                          {0.30f, 0.45f, 0.28f}));
    meshes.push_back(mesh(frontend::MeshKind::Sphere, placed({520, -60, -1250}, {1000, 330, 500}),
                          {0.32f, 0.44f, 0.30f}));

    addAircraft();

    // Both starts are noted right before the loop, and nothing else may be pushed to these lists
    // until it ends, or update() would blink the wrong items.
    lampFirst_ = meshes.size();
    glowFirst_ = draw_.billboards.size();
    for (const glm::vec3 base : {glm::vec3(-17, 0, -28), glm::vec3(17, 0, -28),
                                 glm::vec3(-17, 0, -60), glm::vec3(17, 0, -60)}) {
        addRunwayLight(base);
    }

    frontend::MeshItem zone =
        mesh(frontend::MeshKind::Box, placed({0, 7.5f, -430}, {40, 15, 70}), {0.2f, 0.95f, 0.45f});
    zone.colour.a = 0.3f;
    zone.translucent = true;
    zone.emission = 0.6f;
    meshes.push_back(zone);

    // Stands at the zone's x and z, above it. It follows the four glows in the list, so the lamp
    // loop in update() doesn't reach it.
    frontend::Billboard marker;
    marker.position = {0.0f, 22.0f, -430.0f};
    marker.size = {5.0f, 5.0f};
    marker.tint = {1.0f, 0.82f, 0.1f, 0.95f};
    draw_.billboards.push_back(marker);
}

// Appends one mesh per table entry in an unbroken run. The identity transforms are placeholders
// that update() replaces.
void DemoScene::addAircraft() {
    aircraftFirst_ = draw_.meshes.size();
    for (const Part& part : kAircraft) {
        draw_.meshes.push_back(mesh(part.kind, glm::mat4(1.0f), part.colour));
    }
    aircraftCount_ = std::size(kAircraft);
    propellerIndex_ = aircraftFirst_ + kPropeller;
}

// Must push exactly a post, then a bulb, then one light and one glow: update() finds the bulb of
// lamp n at lampFirst_ + 2n + 1. Its light is looked up from index 0, so these have to be the
// first lights in the list.
void DemoScene::addRunwayLight(glm::vec3 base) {
    draw_.meshes.push_back(mesh(frontend::MeshKind::Cylinder,
                                placed(base + glm::vec3(0, 0.4f, 0), {0.25f, 0.4f, 0.25f}),
                                {0.3f, 0.3f, 0.3f}));
    draw_.meshes.push_back(mesh(frontend::MeshKind::Sphere,
                                placed(base + glm::vec3(0, 0.95f, 0), glm::vec3(0.55f)),
                                {1.0f, 0.6f, 0.2f}));
    frontend::PointLight light;
    light.position = base + glm::vec3(0, 1.2f, 0);
    light.colour = {1.0f, 0.55f, 0.18f};
    light.range = 14.0f;
    draw_.lights.push_back(light);
    frontend::Billboard glow;
    glow.position = base + glm::vec3(0, 0.95f, 0);
    glow.size = glm::vec2(4.0f);
    glow.shape = frontend::BillboardShape::Glow;
    glow.tint = {1.0f, 0.65f, 0.25f, 1.0f};
    draw_.billboards.push_back(glow);
}

void DemoScene::buildUi() {
    auto& items = ui_.items;
    frontend::UiItem timer;
    timer.kind = frontend::UiKind::Label;
    timer.position = {540, 14};
    timer.size = {200, 64};
    timer.fontSize = 52;
    // Replaced before the constructor returns, since update(0.0) writes the real time.
    timer.text = "02:10";
    timerIndex_ = items.size();
    items.push_back(timer);

    frontend::UiItem banner;
    banner.kind = frontend::UiKind::Banner;
    banner.position = {430, 92};
    banner.size = {420, 70};
    banner.colour = {0.98f, 0.76f, 0.18f, 0.95f};
    banner.textColour = {0.35f, 0.12f, 0.02f, 1.0f};
    banner.fontSize = 40;
    banner.cornerRadius = 14;
    banner.text = "恭喜获得奖励";
    items.push_back(banner);

    // Spans x 24 to 324 and y 170 to 380, enclosing the brief and the list bar below. Moving it
    // means moving those two as well, since each has its own absolute position.
    frontend::UiItem panel;
    panel.kind = frontend::UiKind::Panel;
    panel.position = {24, 170};
    panel.size = {300, 210};
    panel.colour = {0.05f, 0.08f, 0.12f, 0.62f};
    panel.cornerRadius = 12;
    items.push_back(panel);

    frontend::UiItem brief;
    brief.kind = frontend::UiKind::Label;
    brief.position = {40, 186};
    brief.size = {240, 180};
    brief.align = frontend::UiAlign::Left;
    brief.fontSize = 26;
    brief.text = "Level 3\nTake off, follow the lights and land in the green zone.\n降落在绿色区域";
    items.push_back(brief);

    frontend::UiItem listBar;
    listBar.kind = frontend::UiKind::ScrollBar;
    listBar.id = kBarList;
    listBar.vertical = true;
    listBar.position = {290, 186};
    listBar.size = {20, 178};
    listBar.colour = {1, 1, 1, 0.18f};
    listBar.handleFraction = 0.35f;
    listBar.value = 1.0f;
    items.push_back(listBar);

    frontend::UiItem zoomBar;
    zoomBar.kind = frontend::UiKind::ScrollBar;
    zoomBar.id = kBarZoom;
    zoomBar.position = {340, 664};
    zoomBar.size = {600, 22};
    zoomBar.colour = {0.05f, 0.08f, 0.12f, 0.5f};
    zoomBar.handleFraction = 0.15f;
    zoomBar.value = 0.3f;
    items.push_back(zoomBar);

    frontend::UiItem play;
    play.kind = frontend::UiKind::Button;
    play.id = kButtonPlay;
    play.position = {1050, 596};
    play.size = {200, 84};
    play.colour = {0.16f, 0.62f, 0.28f, 1.0f};
    play.fontSize = 36;
    play.cornerRadius = 16;
    play.text = "开始 Play";
    items.push_back(play);
}

// Needs both lists built. Each value is computed from t rather than added to, so frames may be
// skipped or repeated without drift.
void DemoScene::update(double t) {
    const auto time = static_cast<float>(t);
    draw_.meshes[waterIndex_].textureOffset = glm::vec2(0.03f, 0.05f) * time;

    // The body bobs 0.15 up and down about its resting height and rolls 2 degrees each way at a
    // slower rate. The fixed 7 degrees about x lift the nose, which points to -Z.
    const glm::mat4 aircraft =
        placed(kAircraftPosition + glm::vec3(0, 0.15f * std::sin(time * 1.3f), 0), glm::vec3(1.0f),
               {7.0f, 0.0f, 2.0f * std::sin(time * 0.7f)});
    for (std::size_t i = 0; i < aircraftCount_; ++i) {
        const Part& part = kAircraft[i];
        draw_.meshes[aircraftFirst_ + i].world = aircraft * placed(part.position, part.scale);
    }
    // Has to follow the loop, which has just given the propeller its unturned pose. The spin goes
    // in the part's own matrix, so it turns about its own centre: 1500 degrees a second, a little
    // over four turns.
    draw_.meshes[propellerIndex_].world =
        aircraft * placed(kAircraft[kPropeller].position, kAircraft[kPropeller].scale,
                          {0.0f, 0.0f, std::fmod(time * 1500.0f, 360.0f)});

    // The lamps chase down the runway, two lit at any moment.
    for (int i = 0; i < kLamps; ++i) {
        // Each lamp runs a quarter second ahead of the one before and is lit for the first half of
        // its one-second cycle. At time 0 the phases are 0, 0.25, 0.5 and 0.75, so lamps 0 and 1
        // are on; at 0.25 they are 0.25, 0.5, 0.75 and 0, so lamps 0 and 3 are.
        const float phase = std::fmod(time + 0.25f * static_cast<float>(i), 1.0f);
        const float on = phase < 0.5f ? 1.0f : 0.0f;
        const auto n = static_cast<std::size_t>(i);
        draw_.lights[n].intensity = 4.0f * on;
        frontend::MeshItem& bulb = draw_.meshes[lampFirst_ + 2 * n + 1];
        bulb.emission = on;
        bulb.colour =
            on > 0.0f ? glm::vec4(1.0f, 0.75f, 0.35f, 1.0f) : glm::vec4(0.45f, 0.3f, 0.2f, 1.0f);
        draw_.billboards[glowFirst_ + n].tint.a = on;
    }

    // Rounding up keeps a second on show until it has fully passed: t = 0.5 still gives 131, t = 1
    // gives 130. Past the end it stays at 0.
    const int seconds = std::max(0, static_cast<int>(std::ceil(kCountdownSeconds - t)));
    // The text is rewritten only when the second changes. shownSeconds_ starts at -1, which the
    // clamped value can't equal, so the first call does write.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
        ui_.items[timerIndex_].text = text;  // short enough to stay in the string's own buffer
    }
}

void DemoScene::apply(const frontend::UiInput& input) {
    for (const frontend::UiScrollDrag& drag : input.drags) {
        for (frontend::UiItem& item : ui_.items) {
            // The kind is checked as well as the id, so an item of another kind with the same
            // number keeps its value. A drag whose id matches no bar changes nothing, and of
            // several drags on one bar the last wins.
            if (item.id == drag.scrollBarId && item.kind == frontend::UiKind::ScrollBar) {
                item.value = drag.value;
            }
        }
    }
    for (const frontend::UiClick& click : input.clicks) {
        if (click.buttonId == kButtonPlay) {
            std::printf("windsock: play pressed at (%.0f, %.0f)\n",
                        static_cast<double>(click.point.x), static_cast<double>(click.point.y));
            // Makes the line appear at once even when stdout goes to a pipe or file, where it
            // would otherwise wait in the buffer.
            std::fflush(stdout);
        }
    }
}

}  // namespace ws::desktop
