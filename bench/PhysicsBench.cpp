#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Hears every event, as a zone would, and does nothing with it.
class Listener : public ws::Behaviour<Listener> {
  public:
    static constexpr std::string_view kClassName = "Listener";
    void onTriggerEnter(ws::Collider&) override { ++events; }
    void onTriggerStay(ws::Collider&) override { ++events; }
    void onTriggerExit(ws::Collider&) override { ++events; }
    void onCollisionEnter(ws::Collider&) override { ++events; }
    long events = 0;
};

// A level-like field of `count` colliders: a tenth are zones, the rest solid scenery, and one
// in fifty a moving body that flies circles through them. The density stays the same at every
// size, as a larger level is a wider one.
struct Field {
    explicit Field(int count) {
        engine.log().setEcho(false);
        engine.catalogue().add("field", [this, count](ws::Scene& s) { build(s, count); });
        engine.start("field");
    }

    void build(ws::Scene& s, int count) {
        std::mt19937 rng(11);
        const float side = 6.0f * std::sqrt(static_cast<float>(count));
        std::uniform_real_distribution<float> at(0.0f, side);
        std::uniform_real_distribution<float> size(1.0f, 3.0f);
        const int zones = count / 10;
        const int movers = std::max(1, count / 50);
        for (int i = 0; i < count; ++i) {
            ws::SceneObject& o = s.create("c");
            o.transform().localPosition = {at(rng), 0.0f, at(rng)};
            if (i < movers) {
                o.add<ws::Body>();
                auto& sphere = o.add<ws::SphereCollider>();
                sphere.radius = 1.0f;
                colliders.push_back(&sphere);
                o.add<Listener>();
                moving.push_back(&o);
                centres.push_back(o.transform().localPosition);
            } else if (i < movers + zones) {
                auto& box = o.add<ws::BoxCollider>();
                colliders.push_back(&box);
                box.size = {8.0f, 8.0f, 8.0f};
                box.isTrigger = true;
                o.add<Listener>();
            } else {
                auto& box = o.add<ws::BoxCollider>();
                box.size = {size(rng), size(rng), size(rng)};
                colliders.push_back(&box);
            }
        }
    }

    // Where the i-th moving body stands at step `n`.
    glm::vec3 moverAt(std::size_t i, long n) const {
        const float t = static_cast<float>(n) * 0.02f;
        const float phase = t + static_cast<float>(i);
        return centres[i] + 12.0f * glm::vec3(std::cos(phase), 0.0f, std::sin(phase));
    }

    void step() {
        ++steps;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            moving[i]->transform().localPosition = moverAt(i, steps);
        }
        engine.physics().step(0.02f);
    }

    ws::Engine engine;
    std::vector<ws::SceneObject*> moving;  // their colliders come first in `colliders`
    std::vector<ws::Collider*> colliders;
    std::vector<glm::vec3> centres;
    long steps = 0;
};

// One physics step of a level-sized field; 200 colliders is a busy level of this game.
void BM_PhysicsStep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (int i = 0; i < 500; ++i) {  // let the buffers reach their size
        field.step();
    }
    for (auto _ : state) {
        field.step();
    }
    const std::uint64_t before = ws::bench::allocations();
    constexpr int kCounted = 200;
    for (int i = 0; i < kCounted; ++i) {
        field.step();
    }
    state.counters["allocs/step"] =
        static_cast<double>(ws::bench::allocations() - before) / static_cast<double>(kCounted);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();

// The floor of a physics step: a plain sort-and-sweep over the same field's boxes, the moving
// ones moved as the step moves them, with nothing else of a step (no events, no narrow phase).
void BM_FloorSortAndSweep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.step();
    std::vector<ws::Aabb> boxes;
    for (const ws::Collider* c : field.colliders) {
        boxes.push_back(c->cachedBounds());
    }
    const glm::vec3 moverHalf(1.0f);
    // Sorted as copies, so the sweep reads memory in order.
    struct Item {
        ws::Aabb box;
        std::uint32_t index;
    };
    std::vector<Item> items(boxes.size());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    pairs.reserve(boxes.size() * 4);
    long n = 1;
    for (auto _ : state) {
        ++n;
        for (std::size_t i = 0; i < field.moving.size(); ++i) {
            const glm::vec3 at = field.moverAt(i, n);
            boxes[i] = {at - moverHalf, at + moverHalf};
        }
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            items[i] = {boxes[i], i};
        }
        std::sort(items.begin(), items.end(),
                  [](const Item& l, const Item& r) { return l.box.min.x < r.box.min.x; });
        pairs.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ws::Aabb& box = items[i].box;
            for (std::size_t j = i + 1; j < items.size() && items[j].box.min.x <= box.max.x; ++j) {
                if (box.overlaps(items[j].box)) {
                    pairs.emplace_back(items[i].index, items[j].index);
                }
            }
        }
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_FloorSortAndSweep)->Arg(200)->Arg(2000);

}  // namespace
