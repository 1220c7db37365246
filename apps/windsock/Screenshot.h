#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace ws::desktop {

/// Reads the frame just drawn back from the GPU and saves it as a PNG. Keeps its pixel buffers
/// between captures, so repeated shots do not allocate.
class Screenshot {
  public:
    /// Reads the current back buffer (call after drawing, before the swap).
    void capture(glm::ivec2 size);
    /// Writes the last capture; false (and a message on stderr) if the file cannot be written.
    bool writePng(const std::string& path) const;

    glm::ivec2 size() const { return size_; }
    /// RGB rows, top row first.
    const std::vector<std::uint8_t>& pixels() const { return rows_; }

  private:
    glm::ivec2 size_{0};
    std::vector<std::uint8_t> readBack_;
    std::vector<std::uint8_t> rows_;
};

}  // namespace ws::desktop
