/*
 * Checks the law that sits between the pilot's hands and the flight model, one assist at a time.
 * Each step the law takes the raw inputs, whether they come from keys, the assists switched on and
 * the current model, and returns the inputs the model is then stepped with. It remembers things
 * from step to step, so a test keeps one law for a whole flight and takes a new one for an
 * independent case. Several tests fly the same hands without assists to show that the assist makes
 * the difference.
 */
#include "engine/flight/AssistLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/flight/FlightModel.h"
#include "engine/flight/GroundQuery.h"

namespace ws {
namespace {

constexpr float kStep = 0.02f;

// An aircraft in level flight high over open ground, flown through the law for `seconds`, with
// the pilot's hands given as a function of the time flown.
struct Flight {
    // Model and law live side by side, so what the law remembers carries over from one fly() call
    // to the next, as does the time flown.
    FlightModel model;
    AssistLaw law;
    GroundQuery ground = GroundQuery::flat(0.0f);
    float time = 0.0f;

    explicit Flight(float speed, const Airframe& airframe = {}) : model(airframe) {
        model.placeInFlight({0.0f, 300.0f, 0.0f}, 0.0f, speed, 0.5f);
    }

    void fly(float seconds, const FlightAssists& on, bool keys,
             const std::function<FlightInputs(float)>& hands) {
        const float end = time + seconds;
        // The small slack absorbs rounding in the summed time, so that 0.6 s gives 30 steps and
        // not a 31st.
        while (time < end - 1e-4f) {
            // The law sees the model as the last step left it; its answer then drives the next
            // step.
            model.step(law.step(hands(time), keys, on, model, kStep), kStep, ground);
            time += kStep;
        }
    }
    // Constant hands on a controller's stick, not keys. The first input is the throttle, so the
    // default is half throttle with the stick centred.
    void fly(float seconds, const FlightAssists& on, FlightInputs held = {0.5f}) {
        fly(seconds, on, false, [held](float) { return held; });
    }
    float height() const { return model.state().position.y; }
};

TEST(AssistLaw, WithEveryAssistOffTheStickReachesTheModelUntouched) {
    AssistLaw law;
    const FlightModel model(Airframe{});
    const FlightInputs cases[] = {
        {0.5f, 1.0f, 0.0f, 0.0f, false},
        {1.0f, -0.3f, 0.7f, -1.0f, true},
        {0.0f, 0.0f, 0.0f, 0.0f, false},
    };
    // One law serves all six calls, so anything it kept from an earlier input would show up in a
    // later one.
    for (const FlightInputs& in : cases) {
        for (const bool keys : {false, true}) {
            const FlightInputs out = law.step(in, keys, FlightAssists::none(), model, kStep);
            EXPECT_EQ(out.pitch, in.pitch);
            EXPECT_EQ(out.roll, in.roll);
            EXPECT_EQ(out.yaw, in.yaw);
            EXPECT_EQ(out.throttle, in.throttle);
            EXPECT_EQ(out.brake, in.brake);
        }
    }
}

TEST(AssistLaw, KeysRampTheStickInWithTheTimeHeldAndLetItBackSmoothly) {
    // Starts from none() because a default FlightAssists has all three assists on.
    FlightAssists rampOnly = FlightAssists::none();
    rampOnly.keyRamp = true;
    const FlightModel parked(Airframe{});
    struct Case {
        float heldSeconds;
        float expected;  // stick after holding a full key that long
    };
    // The ramp is linear and stops at full stick: 0.1 s of holding gives 0.1 / kRampInSeconds, and
    // a whole second still gives 1.
    const Case cases[] = {{0.1f, 0.1f / AssistLaw::kRampInSeconds},
                          {0.2f, 0.2f / AssistLaw::kRampInSeconds},
                          {AssistLaw::kRampInSeconds, 1.0f},
                          {1.0f, 1.0f}};
    for (const Case& c : cases) {
        AssistLaw law;
        FlightInputs out;
        // Rounded, not cut off: a quotient a hair under 5 would otherwise lose a step and miss the
        // expected stick.
        const int steps = static_cast<int>(std::lround(c.heldSeconds / kStep));
        for (int i = 0; i < steps; ++i) {
            out = law.step({0.0f, 1.0f, -1.0f, 0.0f, false}, true, rampOnly, parked, kStep);
        }
        EXPECT_NEAR(out.pitch, c.expected, 1e-3f) << c.heldSeconds;
        EXPECT_NEAR(out.roll, -c.expected, 1e-3f) << c.heldSeconds;
        // Let go: back to the middle in the ramp-out time from full, never past it.
        const int back = static_cast<int>(std::lround(AssistLaw::kRampOutSeconds / kStep));
        // A part-way stick gets home before the full ramp-out time, so these steps also check that
        // it stays at zero and does not swing to the other side.
        for (int i = 0; i < back - 1; ++i) {
            out = law.step({}, true, rampOnly, parked, kStep);
            EXPECT_GE(out.pitch, 0.0f);
        }
        out = law.step({}, true, rampOnly, parked, kStep);
        EXPECT_NEAR(out.pitch, 0.0f, 1e-4f) << c.heldSeconds;
        EXPECT_NEAR(out.roll, 0.0f, 1e-4f) << c.heldSeconds;
    }
    // A controller's stick is no key: it goes through as it is.
    AssistLaw law;
    EXPECT_EQ(law.step({0.0f, 0.6f, 0.0f, 0.0f, false}, false, rampOnly, parked, kStep).pitch,
              0.6f);
}

TEST(AssistLaw, CentredStickLevelsTheWingsAndHoldsTheHeight) {
    FlightAssists levelOnly = FlightAssists::none();
    levelOnly.levelHold = true;
    // Rolled into a bank, then let go: the wings come back and the height stays.
    Flight assisted(42.0f);
    assisted.fly(0.6f, levelOnly, {0.5f, 0.0f, 1.0f, 0.0f, false});
    EXPECT_GT(assisted.model.bankDegrees(), 20.0f);
    assisted.fly(3.0f, levelOnly);
    // Taken after the wings are level, so height gained or lost while rolling back does not count
    // against the hold.
    const float levelledAt = assisted.height();
    EXPECT_NEAR(assisted.model.bankDegrees(), 0.0f, 2.0f);
    assisted.fly(20.0f, levelOnly);
    EXPECT_NEAR(assisted.model.bankDegrees(), 0.0f, 1.0f);
    EXPECT_NEAR(assisted.height(), levelledAt, 4.0f);
    // The same hands without the assist: the bank stays and the aircraft goes down.
    Flight raw(42.0f);
    raw.fly(0.6f, FlightAssists::none(), {0.5f, 0.0f, 1.0f, 0.0f, false});
    raw.fly(3.0f, FlightAssists::none());
    EXPECT_GT(std::abs(raw.model.bankDegrees()), 10.0f);
    raw.fly(20.0f, FlightAssists::none());
    // Both flights start at 300 m with the same hands, so the assisted height is a fair mark: 4 m
    // of drift is allowed there, while the raw flight must sink over 20 m.
    EXPECT_LT(raw.height(), levelledAt - 20.0f);
}

TEST(AssistLaw, RolledStickAsksForABankRatherThanARollRate) {
    FlightAssists levelOnly = FlightAssists::none();
    levelOnly.levelHold = true;
    Flight f(42.0f);
    // Four seconds of full stick would keep rolling if it set a rate; here the bank must settle at
    // the maximum. Half stick the other way then has to settle at half that bank, on the other
    // side.
    f.fly(4.0f, levelOnly, {0.5f, 0.0f, 1.0f, 0.0f, false});
    EXPECT_NEAR(f.model.bankDegrees(), AssistLaw::kMaxBankDegrees, 3.0f);
    f.fly(4.0f, levelOnly, {0.5f, 0.0f, -0.5f, 0.0f, false});
    EXPECT_NEAR(f.model.bankDegrees(), -0.5f * AssistLaw::kMaxBankDegrees, 3.0f);
}

TEST(AssistLaw, APitchedStickTurnsTheHeldClimbWhichStaysOnceLetGo) {
    FlightAssists levelOnly = FlightAssists::none();
    levelOnly.levelHold = true;
    Flight f(40.0f);
    // Placed again to start with full throttle instead of the constructor's half, matching the 1.0
    // held below.
    f.model.placeInFlight({0.0f, 300.0f, 0.0f}, 0.0f, 40.0f, 1.0f);
    f.fly(0.3f, levelOnly, {1.0f, 1.0f, 0.0f, 0.0f, false});
    // Six seconds for the climb to settle before it is measured; the next six must keep it within
    // 1 m/s.
    f.fly(6.0f, levelOnly, {1.0f});
    const float climb = f.model.verticalSpeed();
    EXPECT_GT(climb, 2.0f);
    f.fly(6.0f, levelOnly, {1.0f});
    EXPECT_NEAR(f.model.verticalSpeed(), climb, 1.0f);
}

TEST(AssistLaw, TrimHoldsTheSpeedFlownWhenTheStickWasLetGo) {
    FlightAssists trimOnly = FlightAssists::none();
    trimOnly.speedTrim = true;
    // Flown at 38 m/s, where the bare airframe's hands-off trim would take it to about 46.
    Flight trimmed(38.0f);
    // The stick is centred from the first step, so the speed to hold is the starting 38 m/s. The
    // bounds cannot overlap: trimmed ends at 41 at most, raw above 42.
    trimmed.fly(40.0f, trimOnly, {0.45f});
    EXPECT_NEAR(trimmed.model.airspeed(), 38.0f, 3.0f);
    Flight raw(38.0f);
    raw.fly(40.0f, FlightAssists::none(), {0.45f});
    EXPECT_GT(raw.model.airspeed(), 42.0f);
}

TEST(FlightAssists, WordsAndTextReadBack) {
    EXPECT_EQ(FlightAssists{}.text(), "ramp+level+trim");
    EXPECT_EQ(FlightAssists::none().text(), "none");
    for (const char* text : {"none", "ramp", "level+trim", "ramp+level+trim"}) {
        const auto a = FlightAssists::fromText(text);
        // Must stop the test here, since the next line dereferences the result.
        ASSERT_TRUE(a) << text;
        EXPECT_EQ(a->text(), text);
    }
    // A dangling plus, a repeated word, an unknown word or "none" joined to another makes the
    // whole text fail; no part of it is accepted.
    for (const char* text : {"", "ramp+", "+ramp", "ramp+ramp", "flaps", "none+ramp"}) {
        EXPECT_FALSE(FlightAssists::fromText(text)) << text;
    }
}

}  // namespace
}  // namespace ws
