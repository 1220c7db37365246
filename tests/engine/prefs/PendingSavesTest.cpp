#include "engine/prefs/PendingSaves.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace ws {
namespace {

using Save = PendingSaves::Save;

// Takes the saves in the rounds given, with puts between them; what the taker sees over all
// rounds must be every save, in the order put, whether it went through the ring or past it.
TEST(PendingSavesTest, EverySaveReachesTheTakerInTheOrderPut) {
    const std::string key = "rize_gamecenter_day";
    struct Case {
        const char* name;
        std::vector<std::size_t> putsBetweenTakes;
    };
    constexpr std::size_t kRing = PendingSaves::kSlots;
    const Case cases[] = {
        {"a few", {3}},
        {"exactly a ring", {kRing}},
        {"past the ring", {kRing + 1}},
        {"three rings without a take", {3 * kRing}},
        {"past the ring, then into it again", {kRing + 5, 7, 2 * kRing, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendingSaves saves;
        std::vector<Save> taken;
        std::uint64_t order = 0;
        std::uint64_t seen = 0;
        for (const std::size_t puts : c.putsBetweenTakes) {
            for (std::size_t i = 0; i < puts; ++i) {
                ++order;
                if (order % 3 == 0) {
                    saves.putText(&key, "text " + std::to_string(order), order);
                } else {
                    saves.putNumber(Save::Kind::Set, &key, static_cast<int>(order), order);
                }
            }
            saves.takeInto(taken);
            ASSERT_EQ(taken.size(), puts);
            for (const Save& save : taken) {
                ++seen;
                ASSERT_EQ(save.order, seen);
                EXPECT_EQ(save.key, &key);
                if (seen % 3 == 0) {
                    EXPECT_TRUE(save.isText);
                    EXPECT_EQ(save.text, "text " + std::to_string(seen));
                } else {
                    EXPECT_FALSE(save.isText);
                    EXPECT_EQ(save.number, static_cast<int>(seen));
                }
            }
        }
        saves.takeInto(taken);
        EXPECT_TRUE(taken.empty());
    }
}

// The taker on a thread of its own, taking while the saves are put: none lost, none twice, none
// out of order.
TEST(PendingSavesTest, ATakerOnAnotherThreadSeesEverySaveOnce) {
    const std::string key = "Unlocked";
    constexpr std::uint64_t kSaves = 20 * PendingSaves::kSlots;
    PendingSaves saves;
    std::thread taker([&] {
        std::vector<Save> taken;
        std::uint64_t seen = 0;
        while (seen < kSaves) {
            saves.takeInto(taken);
            for (const Save& save : taken) {
                ++seen;
                if (save.order != seen || save.number != static_cast<int>(seen)) {
                    ADD_FAILURE() << "save " << save.order << " came where " << seen << " was due";
                    return;
                }
            }
        }
    });
    for (std::uint64_t order = 1; order <= kSaves; ++order) {
        saves.putNumber(Save::Kind::Set, &key, static_cast<int>(order), order);
    }
    taker.join();
}

}  // namespace
}  // namespace ws
