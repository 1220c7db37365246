#include "frontend/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace ws::frontend {

bool RenderScale::softwareRasteriser(std::string_view renderer) {
    constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast",
                                                        "SwiftShader", "Software Rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [renderer](std::string_view marker) {
        return renderer.find(marker) != std::string_view::npos;
    });
}

void RenderScale::choose(int percent) {
    if (percent == choice_) {
        return;
    }
    choice_ = percent;
    restart();
}

void RenderScale::setSoftware(bool software) {
    if (software != software_) {
        software_ = software;
        restart();
    }
}

void RenderScale::setScreen(glm::ivec2 pixels) {
    if (pixels != screen_) {
        screen_ = pixels;
        restart();
    }
}

int RenderScale::percent() const {
    return static_cast<int>(std::lround(scale_ * 100.0f));
}

glm::ivec2 RenderScale::sceneSize(glm::ivec2 screen) const {
    return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale_)), glm::ivec2(1));
}

float RenderScale::startScale() const {
    if (!software_ || screen_.x <= 0 || screen_.y <= 0) {
        return 1.0f;
    }
    const double pixels = static_cast<double>(screen_.x) * static_cast<double>(screen_.y);
    return std::clamp(static_cast<float>(std::sqrt(kSoftwarePixels / pixels)), kLowest, 1.0f);
}

void RenderScale::restart() {
    scale_ = choice_ == kAuto ? startScale()
                              : std::clamp(static_cast<float>(choice_) / 100.0f, kLowest, 1.0f);
    lampLight_ = true;
    started_ = 0.0;
    sum_ = 0.0;
    count_ = 0;
    calm_ = 0.0;
    fitsAfter_ = 0.0;
    grewLast_ = false;
}

bool RenderScale::addFrame(double seconds) {
    if (choice_ != kAuto) {
        return false;
    }
    // A frame the window or page spent hidden or stalled says nothing of the drawing's cost.
    seconds = std::clamp(seconds, 0.0, 0.25);
    if (started_ < kStartSeconds) {
        started_ += seconds;
        return false;
    }
    if (count_ < kMaxFrames) {
        frames_[static_cast<std::size_t>(count_++)] = static_cast<float>(seconds);
    }
    sum_ += seconds;
    if (sum_ < kJudgeSeconds) {
        return false;
    }
    const float before = scale_;
    const bool lampsBefore = lampLight_;
    judge();
    return scale_ != before || lampLight_ != lampsBefore;
}

std::string RenderScale::said() const {
    std::string text =
        "drawing the scene at " + std::to_string(percent()) + "% of the screen's resolution";
    if (!lampLight_) {
        text += ", lamps lighting nothing in daylight";
    }
    return text;
}

void RenderScale::judge() {
    // Stalls (a shader built on first use, a scene loading) are left out while they are the
    // exception, so they move nothing; when most frames take that long, they are the trend.
    const auto first = frames_.begin();
    const auto all = first + std::min(count_, kMaxFrames);
    auto judged = std::partition(first, all, [](float s) { return s < kStall; });
    if ((judged - first) * 2 < all - first) {
        judged = all;
    }
    const auto slowTenth = first + ((judged - first) * 9) / 10;
    std::nth_element(first, slowTenth, judged);
    const double slow = *slowTenth;
    const double seconds = sum_;
    sum_ = 0.0;
    count_ = 0;
    if (slow > kMissed) {
        if (grewLast_) {
            // That step up was a mistake: the next waits for a calm spell, longer each time.
            retryAfter_ = std::min(retryAfter_ * 2.0, kLastRetrySeconds);
            fitsAfter_ = retryAfter_;
        }
        if (software_ && scale_ <= kLowest) {
            lampLight_ = false;
        }
        scale_ = std::max(kLowest, scale_ * kStep);
        calm_ = 0.0;
        grewLast_ = false;
        return;
    }
    calm_ += seconds;
    grewLast_ = false;
    if (scale_ >= 1.0f) {
        return;
    }
    // A step up draws 1 / kStep^2 the pixels; a frame's cost grows less than that, since the UI
    // and the game's own work stay the same.
    const bool fits = slow / static_cast<double>(kStep * kStep) < kBudget && calm_ >= fitsAfter_;
    // Behind a display's refresh a quick GPU's frames all look alike, so only trying tells; a
    // software rasteriser is never quick enough for that to be worth a stutter.
    const bool retry = !software_ && calm_ >= retryAfter_;
    if (fits || retry) {
        if (lampLight_) {
            scale_ = std::min(1.0f, scale_ / kStep);
        }
        lampLight_ = true;
        calm_ = 0.0;
        grewLast_ = true;
    }
}

}  // namespace ws::frontend
