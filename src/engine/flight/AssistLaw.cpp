#include "engine/flight/AssistLaw.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/flight/FlightMath.h"
#include "engine/flight/FlightModel.h"

namespace ws {

namespace {

constexpr float kGravity = 9.81f;
// Below this the air says nothing about the climb.
constexpr float kSlowest = 5.0f;
// Level flight is held as a height: climb angle per metre off it, and the most it asks for.
constexpr float kHeightGain = 0.01f;
constexpr float kMaxHeightCorrection = 0.05f;
// Seconds of the climb or sink at the moment of levelling that the held height allows for.
constexpr float kHeightLead = 1.0f;

float moveTowards(float value, float target, float maxDelta) {
    if (value < target) {
        return std::min(value + maxDelta, target);
    }
    return std::max(value - maxDelta, target);
}

// One axis of a key-driven stick: out towards the key at the ramp-in rate, back (or across the
// middle) at the ramp-out rate.
float rampAxis(float current, float target, float dt) {
    const float in = dt / AssistLaw::kRampInSeconds;
    const float out = dt / AssistLaw::kRampOutSeconds;
    if (current != 0.0f && (target == 0.0f || (target > 0.0f) != (current > 0.0f))) {
        return moveTowards(current, 0.0f, out);
    }
    return std::abs(target) > std::abs(current) ? moveTowards(current, target, in)
                                                : moveTowards(current, target, out);
}

float climbAngle(const FlightModel& model) {
    const float speed = model.airspeed();
    return flightmath::asin(std::clamp(model.verticalSpeed() / speed, -1.0f, 1.0f));
}

// The stick that settles the nose at `alpha`: the model's own pitch stability pulls the angle of
// attack towards its trimmed value in proportion, the stick against it.
float stickForAlpha(const Airframe& a, float alpha) {
    return std::clamp(a.pitchStability * (alpha - a.trimAlpha) / a.maxPitchRate, -1.0f, 1.0f);
}

// The angle of attack whose lift carries the aircraft along a climb of `path` at `speed`, banked.
float alphaToCarry(const Airframe& a, float speed, float path, float bankRadians) {
    const float bank = std::max(0.5f, flightmath::cos(bankRadians));
    const float needed = kGravity * flightmath::cos(path) / (bank * a.liftFactor * speed * speed);
    return (needed - a.zeroAlphaLift) / a.liftSlope;
}

}  // namespace

void AssistLaw::reset() {
    *this = AssistLaw();
}

FlightInputs AssistLaw::step(const FlightInputs& pilot, bool keys, const FlightAssists& on,
                             const FlightModel& model, float dt) {
    FlightInputs out = pilot;
    if (on.keyRamp && keys) {
        ramp(out, pilot, dt);
    } else {
        ramped_ = pilot;
    }
    const bool airborne = !model.state().onGround && model.airspeed() > kSlowest;
    const bool centred = std::abs(out.pitch) < kCentred;
    if (!airborne) {
        pathHeld_ = false;
        trimHeld_ = false;
        wasCentred_ = centred;
        return out;
    }
    const Airframe& a = model.airframe();
    // The speed to hold is the one flown as the stick came back to centre.
    if (on.speedTrim && centred && (!wasCentred_ || !trimHeld_)) {
        trimSpeed_ = std::max(model.airspeed(), a.stallSpeed + kTrimMargin);
        trimHeld_ = true;
    }
    trimHeld_ = trimHeld_ && on.speedTrim;

    if (on.levelHold) {
        out.roll = levelWings(model, out.roll);
        out.pitch = holdPath(model, on, out.pitch, centred, dt);
    } else {
        pathHeld_ = false;
        if (trimHeld_) {
            const float alpha = alphaToCarry(a, trimSpeed_, 0.0f, 0.0f);
            out.pitch = std::clamp(out.pitch + stickForAlpha(a, alpha), -1.0f, 1.0f);
        }
    }
    wasCentred_ = centred;
    return out;
}

float AssistLaw::holdPath(const FlightModel& model, const FlightAssists& on, float pitch,
                          bool centred, float dt) {
    const Airframe& a = model.airframe();
    const float speed = model.airspeed();
    const float path = climbAngle(model);
    const float height = model.state().position.y;
    const float bank = glm::radians(model.bankDegrees());
    const float lowest = glm::radians(-kMaxDescentDegrees);
    const float highest = glm::radians(kMaxClimbDegrees);
    if (!pathHeld_) {
        // Taking over in the air (just lifted off, or the assist just switched on): the climb
        // flown, taken for level flight when it nearly is.
        heldPath_ = std::clamp(path, lowest, highest);
        heldLevel_ = centred && std::abs(glm::degrees(path)) < kLevelSnapDegrees;
        if (heldLevel_) {
            heldPath_ = 0.0f;
            heldHeight_ = height + model.verticalSpeed() * kHeightLead;
        }
        lastPath_ = path;
        pathHeld_ = true;
    }
    if (!centred) {
        // The stick turns the held climb at a rate, never far ahead of the one flown.
        heldPath_ = std::clamp(heldPath_ + pitch * glm::radians(kPathRateDegrees) * dt,
                               std::max(lowest, path - glm::radians(kPathLeadDegrees)),
                               std::min(highest, path + glm::radians(kPathLeadDegrees)));
        heldLevel_ = false;
    } else if (!wasCentred_ && std::abs(glm::degrees(heldPath_)) < kLevelSnapDegrees) {
        // Let go nearly level: hold level flight, at the height it will have levelled at.
        heldLevel_ = true;
        heldPath_ = 0.0f;
        heldHeight_ = height + model.verticalSpeed() * kHeightLead;
    }
    float wanted = heldPath_;
    if (heldLevel_) {
        wanted = std::clamp((heldHeight_ - height) * kHeightGain, -kMaxHeightCorrection,
                            kMaxHeightCorrection);
    }
    if (on.speedTrim && trimHeld_ && centred) {
        // Slower than the speed held: give up some of the climb (or steepen the descent) until it
        // comes back; faster while descending: flatten out.
        const float slow = trimSpeed_ - kTrimBand - speed;
        const float fast = speed - trimSpeed_ - kTrimBand;
        if (slow > 0.0f) {
            wanted -= kTrimEase * slow;
        } else if (fast > 0.0f && wanted < 0.0f) {
            wanted = std::min(0.0f, wanted + kTrimEase * fast);
        }
    }
    const float turning = dt > 0.0f ? (path - lastPath_) / dt : 0.0f;
    lastPath_ = path;
    const float carry = alphaToCarry(a, speed, path, bank);
    const float alpha = std::clamp(carry + kPathGain * (wanted - path) - kPathDamping * turning,
                                   -0.1f, kMaxAlpha * a.criticalAlpha);
    return stickForAlpha(a, alpha);
}

float AssistLaw::levelWings(const FlightModel& model, float roll) const {
    const Airframe& a = model.airframe();
    const float speed = model.airspeed();
    const float reach = std::min(speed, a.authoritySpeed) / a.authoritySpeed;
    const float authority = std::max(0.2f, reach * reach);
    const float wanted = glm::radians(std::clamp(roll, -1.0f, 1.0f) * kMaxBankDegrees);
    const float bank = glm::radians(model.bankDegrees());
    return std::clamp((wanted - bank) / (kBankSeconds * a.maxRollRate * authority), -1.0f, 1.0f);
}

void AssistLaw::ramp(FlightInputs& stick, const FlightInputs& pilot, float dt) {
    ramped_.pitch = rampAxis(ramped_.pitch, pilot.pitch, dt);
    ramped_.roll = rampAxis(ramped_.roll, pilot.roll, dt);
    ramped_.yaw = rampAxis(ramped_.yaw, pilot.yaw, dt);
    stick.pitch = ramped_.pitch;
    stick.roll = ramped_.roll;
    stick.yaw = ramped_.yaw;
}

}  // namespace ws
