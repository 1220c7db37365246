#pragma once

#include <string>
#include <vector>

namespace ws {

// A named sound. Sample data is optional: headless runs only need the name and length; the
// desktop mixes the samples (mono, 32-bit float, at `sampleRate`).
class AudioClip {
  public:
    AudioClip(std::string name, float seconds) : name_(std::move(name)), seconds_(seconds) {}
    AudioClip(std::string name, std::vector<float> samples, int sampleRate)
        : name_(std::move(name)),
          seconds_(sampleRate > 0
                       ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                       : 0.0f),
          samples_(std::move(samples)),
          sampleRate_(sampleRate) {}

    const std::string& name() const { return name_; }
    float seconds() const { return seconds_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }

  private:
    std::string name_;
    float seconds_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
};

}  // namespace ws
