// Checks that a screenshot shows a real picture rather than a blank or single-colour frame: it
// must have many distinct colours, a bluish top (sky), a different bottom (ground), the orange of
// the HUD's controls and bright pixels (HUD text). Used by the desktop screenshot test.

#include <cstdio>
#include <cstdlib>
#include <set>

// The implementation comes from Debian's libstb, linked through pkg-config.
#include <stb_image.h>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;

    const unsigned char* at(int x, int y) const {
        return pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                            3;
    }
};

/// Mean colour of a band of rows, as r, g, b in 0..255.
void meanColour(const Image& image, int firstRow, int lastRow, double out[3]) {
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = firstRow; y < lastRow; ++y) {
        for (int x = 0; x < image.width; x += 4) {
            const unsigned char* p = image.at(x, y);
            for (int c = 0; c < 3; ++c) {
                sum[c] += p[c];
            }
            ++count;
        }
    }
    for (int c = 0; c < 3; ++c) {
        out[c] = count > 0 ? sum[c] / static_cast<double>(count) : 0.0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: windsock-pngcheck FILE.png\n");
        return 2;
    }
    Image image;
    int channels = 0;
    image.pixels = stbi_load(argv[1], &image.width, &image.height, &channels, 3);
    if (image.pixels == nullptr) {
        std::fprintf(stderr, "pngcheck: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::set<unsigned> colours;
    long bright = 0;
    long hud = 0;  // the orange of the game's buttons and throttle handle
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            const unsigned char* p = image.at(x, y);
            // Quantised to 5 bits a channel so noise does not count as variety.
            colours.insert((unsigned{p[0]} >> 3) << 10 | (unsigned{p[1]} >> 3) << 5 |
                           unsigned{p[2]} >> 3);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) {
                ++bright;
            }
            if (p[0] > 180 && p[1] > 100 && p[1] < 200 && p[2] < 90) {
                ++hud;
            }
        }
    }
    double sky[3];
    double ground[3];
    meanColour(image, image.height / 20, image.height / 5, sky);
    meanColour(image, image.height * 4 / 5, image.height - image.height / 20, ground);
    stbi_image_free(image.pixels);

    const bool varied = colours.size() >= 200;
    const bool blueSky = sky[2] > sky[0] + 20 && sky[2] > 120;
    const bool groundDiffers =
        std::abs(ground[0] - sky[0]) + std::abs(ground[1] - sky[1]) + std::abs(ground[2] - sky[2]) >
        60;
    const bool text = bright >= 50;
    const bool controls = hud >= 200;
    std::printf(
        "pngcheck: %dx%d, %zu colours, sky %.0f/%.0f/%.0f, ground %.0f/%.0f/%.0f, %ld white, %ld "
        "hud\n",
        image.width, image.height, colours.size(), sky[0], sky[1], sky[2], ground[0], ground[1],
        ground[2], bright, hud);
    if (!varied || !blueSky || !groundDiffers || !text || !controls) {
        std::fprintf(stderr, "pngcheck: %s does not look like a rendered scene (%s%s%s%s%s)\n",
                     argv[1], varied ? "" : "too few colours; ", blueSky ? "" : "no blue sky; ",
                     groundDiffers ? "" : "ground like sky; ", text ? "" : "no white text; ",
                     controls ? "" : "no HUD controls");
        return 1;
    }
    return 0;
}
