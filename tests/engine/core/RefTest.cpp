#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/ObjectTable.h"

namespace ws {
namespace {

struct Thing : Tracked {};

// Every slot freed goes back to the table, so the next object made takes the slot of the one
// destroyed last: the handles of all earlier occupants must stay null however often it is reused.
TEST(Ref, StaysNullAfterItsSlotIsReused) {
    for (const int reuses : {1, 2, 5}) {
        SCOPED_TRACE(reuses);
        std::vector<Ref<Thing>> stale;
        auto current = std::make_unique<Thing>();
        const std::uint32_t index = current->handle().index;
        for (int i = 0; i < reuses; ++i) {
            stale.emplace_back(current.get());
            current.reset();
            current = std::make_unique<Thing>();
            ASSERT_EQ(current->handle().index, index) << "the slot was not reused";
        }
        const Ref<Thing> live(current.get());
        EXPECT_EQ(live.get(), current.get());
        for (const Ref<Thing>& ref : stale) {
            EXPECT_EQ(ref.get(), nullptr);
            EXPECT_FALSE(ref);
            EXPECT_FALSE(ref == live);
        }
    }
}

// Letting go of a handle twice must not free the slot from under the object that took it since.
TEST(Ref, AStaleReleaseLeavesTheNewOccupant) {
    auto first = std::make_unique<Thing>();
    const Handle old = first->handle();
    first.reset();
    const auto second = std::make_unique<Thing>();
    ASSERT_EQ(second->handle().index, old.index);
    const std::uint32_t live = objecttable::liveCount();
    objecttable::release(old);
    EXPECT_EQ(objecttable::liveCount(), live);
    EXPECT_EQ(Ref<Thing>(second.get()).get(), second.get());
    const auto third = std::make_unique<Thing>();
    EXPECT_NE(third->handle().index, old.index);
}

}  // namespace
}  // namespace ws
