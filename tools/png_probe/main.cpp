// png_probe: checks a PNG for the end-to-end tests.
//
//   png_probe FILE CHECK...
//     size WxH                 the image is W pixels wide and H high
//     not-blank                more than one colour, and no colour covers 99 % of the image
//     pixel X Y RRGGBB [TOL]   the pixel at column X, row Y (from the top-left) is within
//                              TOL (default 12) of the colour on every channel
//     colour RRGGBB TOL MIN    at least MIN pixels anywhere are within TOL of the colour
//
// Prints one line per check and exits 0 when all pass, 1 when one fails, 2 on bad usage.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Holds the decoded pixels as four bytes each, row by row from the top-left. The buffer comes from
// stb_image, and there is no destructor, so main releases it with stbi_image_free.
struct Image {
    int width = 0;
    int height = 0;
    unsigned char* rgba = nullptr;
};

// Accepts a whole decimal number from 0 to 1048576 (1 << 20). Empty text, "12px" and "-3" are
// refused, and out is written only on success, so a caller's default survives a failed parse.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 1 << 20) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits six hex digits into three pairs and reads each in base 16: "FF8000" becomes 255, 128, 0.
// A pair that is not read up to its terminator, such as "1G", fails, by which time earlier
// channels may already be written.
bool ParseColor(const char* text, int rgb[3]) {
    if (std::strlen(text) != 6) return false;
    for (int i = 0; i < 3; ++i) {
        char part[3] = {text[2 * i], text[2 * i + 1], '\0'};
        char* end = nullptr;
        rgb[i] = static_cast<int>(std::strtol(part, &end, 16));
        if (*end != '\0') return false;
    }
    return true;
}

int Usage() {
    std::fputs("usage: png_probe FILE [size WxH] [not-blank] [pixel X Y RRGGBB [TOL]] [colour RRGGBB TOL MIN]...\n",
               stderr);
    return 2;
}

// Counts the pixels of each RGB value, leaving alpha out, and fails if one colour reaches 99 % of
// the image. The test is done in integers: of 10000 pixels, 9899 of one colour pass, since 989900
// < 990000, but 9900 do not.
bool NotBlank(const Image& img) {
    std::unordered_map<unsigned, long> counts;
    const long total = static_cast<long>(img.width) * img.height;
    long most = 0;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = img.rgba + i * 4;
        const unsigned key = (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
        // operator[] starts a new colour at zero, and tracking the maximum here avoids a second
        // pass over the map.
        most = std::max(most, ++counts[key]);
    }
    std::printf("not-blank: %zu colours, the commonest covers %.1f %%\n", counts.size(),
                total ? 100.0 * static_cast<double>(most) / static_cast<double>(total) : 0.0);
    return counts.size() > 1 && most * 100 < total * 99;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    Image img;
    int channels = 0;
    // The last argument asks for four channels whatever the file stores, so the pixel arithmetic
    // below can use a fixed stride of 4.
    img.rgba = stbi_load(argv[1], &img.width, &img.height, &channels, 4);
    if (!img.rgba) {
        std::fprintf(stderr, "png_probe: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int failed = 0;
    // There is no increment here because checks differ in length: each branch must move i past its
    // own name and arguments. A known name with too few arguments matches no branch and ends in
    // the usage message.
    for (int i = 2; i < argc;) {
        const std::string check = argv[i];
        if (check == "size" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2) return Usage();
            const bool ok = w == img.width && h == img.height;
            std::printf("size: %dx%d (want %dx%d) %s\n", img.width, img.height, w, h, ok ? "ok" : "FAIL");
            failed += !ok;
            i += 2;
        } else if (check == "not-blank") {
            const bool ok = NotBlank(img);
            std::printf("not-blank: %s\n", ok ? "ok" : "FAIL");
            failed += !ok;
            i += 1;
        } else if (check == "pixel" && i + 3 < argc) {
            int x = 0, y = 0, rgb[3], tol = 12;
            if (!ParseInt(argv[i + 1], x) || !ParseInt(argv[i + 2], y) || !ParseColor(argv[i + 3], rgb)) return Usage();
            i += 4;
            // The tolerance is optional. The next argument is consumed only if it is a number;
            // otherwise it is left as the name of the next check and tol stays 12.
            if (i < argc && ParseInt(argv[i], tol)) ++i;
            // ParseInt has already refused negative values, so only the upper bounds need testing.
            // A position outside the image counts as a failed check, and the remaining checks
            // still run because i has already moved on.
            if (x >= img.width || y >= img.height) {
                std::printf("pixel %d %d: outside the %dx%d image FAIL\n", x, y, img.width, img.height);
                ++failed;
                continue;
            }
            // Row offset plus column, times four bytes: in an image 540 wide, column 10 of row 2
            // is pixel 1090 and starts at byte 4360.
            const unsigned char* p = img.rgba + (static_cast<long>(y) * img.width + x) * 4;
            bool ok = true;
            // The limit is inclusive and applies to each channel separately: with tol 12, a
            // difference of 12 passes and 13 fails. Alpha is not compared.
            for (int c = 0; c < 3; ++c) ok = ok && std::abs(p[c] - rgb[c]) <= tol;
            std::printf("pixel %d %d: %02x%02x%02x (want %02x%02x%02x +-%d) %s\n", x, y, p[0], p[1], p[2], rgb[0],
                        rgb[1], rgb[2], tol, ok ? "ok" : "FAIL");
            failed += !ok;
        } else if (check == "colour" && i + 3 < argc) {
            // Unlike the pixel check, this one has no default tolerance: both TOL and MIN must be
            // given.
            int rgb[3], tol = 0, min = 0;
            if (!ParseColor(argv[i + 1], rgb) || !ParseInt(argv[i + 2], tol) || !ParseInt(argv[i + 3], min))
                return Usage();
            i += 4;
            long count = 0;
            const long total = static_cast<long>(img.width) * img.height;
            for (long k = 0; k < total; ++k) {
                const unsigned char* p = img.rgba + k * 4;
                bool near = true;
                for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - rgb[c]) <= tol;
                // A bool adds 0 or 1, so count ends as the number of matching pixels.
                count += near;
            }
            const bool ok = count >= min;
            std::printf("colour %02x%02x%02x +-%d: %ld pixels (want %d) %s\n", rgb[0], rgb[1], rgb[2], tol, count, min,
                        ok ? "ok" : "FAIL");
            failed += !ok;
        } else {
            stbi_image_free(img.rgba);
            return Usage();
        }
    }
    stbi_image_free(img.rgba);
    // The number of failures is reduced to 1, so it cannot be mistaken for the 2 that means bad
    // usage.
    return failed ? 1 : 0;
}
