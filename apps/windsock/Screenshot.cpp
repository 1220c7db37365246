/*
 * Copies the drawn frame from the GPU into memory, turns it upright and encodes it as a PNG.
 * Capturing and writing are separate steps that share the stored size and the flipped rows.
 */
#include "Screenshot.h"

#include <GL/glcorearb.h>

#include <cstdio>
#include <cstring>

// The implementation comes from Debian's libstb, linked through pkg-config.
#include <stb_image_write.h>

#include "engine/core/EscapeControls.h"

namespace ws::desktop {

void Screenshot::capture(glm::ivec2 size) {
    size_ = size;
    const auto stride = static_cast<std::size_t>(size.x) * 3;
    const auto bytes = stride * static_cast<std::size_t>(size.y);
    readBack_.resize(bytes);
    rows_.resize(bytes);
    // Rows must be tightly packed: at width 3 a row is 9 bytes, which GL's default alignment of 4
    // would pad to 12, running past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, readBack_.data());
    // OpenGL's rows start at the bottom; PNG's at the top.
    for (std::size_t y = 0; y < static_cast<std::size_t>(size.y); ++y) {
        std::memcpy(rows_.data() + y * stride,
                    readBack_.data() + (static_cast<std::size_t>(size.y) - 1 - y) * stride, stride);
    }
}

bool Screenshot::writePng(const std::string& path) const {
    // The size stays zero until a capture, so writing first fails here.
    if (size_.x <= 0 || size_.y <= 0 ||
        stbi_write_png(path.c_str(), size_.x, size_.y, 3, rows_.data(), size_.x * 3) == 0) {
        std::fprintf(stderr, "windsock: cannot write screenshot %s\n",
                     escapeControls(path).c_str());
        return false;
    }
    return true;
}

}  // namespace ws::desktop
