#pragma once

#include <chrono>
#include <optional>
#include <utility>

namespace ws {

// Device services the game reaches: keeping the screen awake, quitting, and the local date.
// The date can be fixed from outside so runs that depend on it repeat exactly.
class Device {
  public:
    bool screenAwake() const { return screenAwake_; }
    void keepScreenAwake(bool awake) { screenAwake_ = awake; }

    // The frame loop ends after the current frame.
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // For a host that cannot close itself (a web page): whether a quit was asked for, which it
    // then takes back so the frame loop goes on.
    bool takeQuit() { return std::exchange(quit_, false); }

    void setDate(std::chrono::year_month_day date) { date_ = date; }
    void useSystemDate() { date_.reset(); }
    std::chrono::year_month_day today() const;
    int dayOfMonth() const { return static_cast<int>(static_cast<unsigned>(today().day())); }

  private:
    std::optional<std::chrono::year_month_day> date_;
    bool screenAwake_ = false;
    bool quit_ = false;
};

}  // namespace ws
