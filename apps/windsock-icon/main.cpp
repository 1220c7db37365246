// windsock-icon SIZE FILE [maskable]: writes the game's icon as a SIZE-pixel PNG, drawn by
// IconPainter; the web page's and the desktop's icons are made with it at build time.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "IconPainter.h"

int main(int argc, char** argv) {
    const std::string_view kind = argc > 3 ? argv[3] : "";
    if (argc < 3 || argc > 4 || (argc == 4 && kind != "maskable")) {
        std::fprintf(stderr, "usage: windsock-icon SIZE FILE [maskable]\n");
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || size < 16 || size > 2048) {
        std::fprintf(stderr,
                     "windsock-icon: size '%s' is not a whole number of pixels from 16 to 2048\n",
                     argv[1]);
        return 2;
    }
    const int pixels = static_cast<int>(size);
    const auto rgba = ws::icon::IconPainter::paint(pixels, kind == "maskable");
    if (stbi_write_png(argv[2], pixels, pixels, 4, rgba.data(), pixels * 4) == 0) {
        std::fprintf(stderr, "windsock-icon: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
