// atlas_packer: packs sprite PNGs into power-of-two atlas pages and writes a JSON index.
//
//   atlas_packer --manifest FILE --out DIR --name NAME [--scale S] [--max-size N] [--padding N]
//
// Each manifest line is "name<TAB>png<TAB>sidecar" (sidecar may be empty). A sidecar is
// JSON {"slice": [left, top, right, bottom], "pixelsPerUnit": p}; slice borders are in
// source units and are multiplied by the scale the PNGs were baked at. Output:
// DIR/NAME_<page>.png and DIR/NAME.json.

#include "platform/RawImage.h"
#include "platform/StbImage.h"

#include <nlohmann/json.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sk::engine::ImagePixels;

// Filled in stages: main loads the image and sidecar values, Pack sets page, x and y, and Blit and
// the JSON index read them.
struct Sprite {
    std::string name;
    ImagePixels image;
    int slice[4] = {0, 0, 0, 0};  // left, top, right, bottom, baked pixels
    float pixelsPerUnit = 1.0f;
    // -1 until Pack places the sprite; once Pack has returned true, each sprite has a page.
    int page = -1;
    int x = 0, y = 0;  // top-left of the image in its page
};

struct Options {
    std::string manifest, out, name = "atlas";
    float scale = 1.0f;
    int maxSize = 2048;
    int padding = 2;
};

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& message) {
    std::cerr << "atlas_packer: " << message << "\n";
    return 1;
}

// Reads the arguments as key and value pairs and returns false on an unknown key. stof and stoi
// throw on text that is no number, which main catches.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--manifest") o.manifest = value;
        else if (key == "--out") o.out = value;
        else if (key == "--name") o.name = value;
        else if (key == "--scale") o.scale = std::stof(value);
        else if (key == "--max-size") o.maxSize = std::stoi(value);
        else if (key == "--padding") o.padding = std::stoi(value);
        else return false;
    }
    // 64 is the smallest page width Pack tries; a lower limit would leave it without shapes.
    return !o.manifest.empty() && !o.out.empty() && o.scale > 0 && o.maxSize >= 64 && o.padding >= 0;
}

// Gives fully transparent pixels the colour of their opaque neighbours so that
// filtering at soft edges does not pull in black.
void BleedColour(ImagePixels& img) {
    const int w = img.width, h = img.height;
    std::vector<uint8_t> known(static_cast<std::size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) known[static_cast<std::size_t>(i)] = img.rgba[static_cast<std::size_t>(i) * 4 + 3] > 0;
    // Each pass carries colour one pixel further out, diagonals included, so it gets at most 16
    // pixels from the visible edge.
    for (int pass = 0; pass < 16; ++pass) {
        // New pixels are marked in a copy, so they do not act as sources within the same pass;
        // otherwise colour would run along the scan direction.
        std::vector<uint8_t> next = known;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t n = static_cast<std::size_t>(ny) * w + nx;
                        if (!known[n]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += img.rgba[n * 4 + static_cast<std::size_t>(c)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                // The mean in whole numbers: two neighbours with red 200 and 101 give 150. Alpha
                // stays 0, so the pixel remains invisible.
                for (int c = 0; c < 3; ++c) img.rgba[i * 4 + static_cast<std::size_t>(c)] = static_cast<uint8_t>(sum[c] / count);
                next[i] = 1;
                changed = true;
            }
        }
        known.swap(next);
        // Nothing left to fill, or no visible pixel to start from.
        if (!changed) break;
    }
}

// Packs the sprites in order into pages of at most maxSize square; each page is the
// smallest power-of-two shape that holds everything left, or the largest.
bool Pack(std::vector<Sprite>& sprites, const Options& o, std::vector<std::pair<int, int>>& pageSizes) {
    // Indices of the sprites still without a page, in name order as main sorted them.
    std::vector<std::size_t> left(sprites.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    while (!left.empty()) {
        std::vector<stbrp_rect> rects;
        // Candidate page shapes, smallest area first: w x w/2, then w x w.
        std::vector<std::pair<int, int>> shapes;
        // With a limit of 2048 the tries run 64x32, 64x64, 128x64 and so on up to 2048x2048.
        for (int w = 64; w <= o.maxSize; w *= 2) {
            shapes.emplace_back(w, w / 2);
            shapes.emplace_back(w, w);
        }
        int width = 0, height = 0;
        for (const auto& [w, h] : shapes) {
            width = w;
            height = h;
            // Reset for each shape, since packing writes its results into the rects.
            rects.assign(left.size(), {});
            for (std::size_t k = 0; k < left.size(); ++k) {
                const Sprite& s = sprites[left[k]];
                rects[k].id = static_cast<int>(k);
                // Padding goes on both sides: a 60x28 image with padding 2 needs 64x32, exactly
                // the smallest page.
                rects[k].w = s.image.width + 2 * o.padding;
                rects[k].h = s.image.height + 2 * o.padding;
            }
            stbrp_context ctx;
            // One node per pixel of width, which lets stb_rect_pack work with exact widths.
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
            stbrp_init_target(&ctx, w, h, nodes.data(), w);
            // 1 means that all rects found a place. If no shape achieves that, the loop ends with
            // the largest shape and its partial result, which is used below.
            if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1) break;
        }
        std::vector<std::size_t> rest;
        const int page = static_cast<int>(pageSizes.size());
        for (const auto& r : rects) {
            Sprite& s = sprites[left[static_cast<std::size_t>(r.id)]];
            if (!r.was_packed) {
                rest.push_back(left[static_cast<std::size_t>(r.id)]);
                continue;
            }
            s.page = page;
            // The rect includes the padding, while x and y name the image's own corner.
            s.x = r.x + o.padding;
            s.y = r.y + o.padding;
        }
        // Even the largest page took nothing. Without this stop the outer loop would go round for
        // ever with the same sprites.
        if (rest.size() == left.size()) {
            std::cerr << "atlas_packer: " << sprites[left.front()].name << " does not fit a " << o.maxSize << " page\n";
            return false;
        }
        pageSizes.emplace_back(width, height);
        left.swap(rest);
    }
    return true;
}

// Copies a sprite into its page and repeats its edge pixels into the padding.
void Blit(ImagePixels& page, const Sprite& s, int padding) {
    const int w = s.image.width, h = s.image.height;
    // Runs over the padding too, and clamping picks the nearest edge pixel: at width 10 and
    // padding 2, x goes from -2 to 11, where -2 and -1 read column 0 and 10 and 11 read column 9.
    for (int y = -padding; y < h + padding; ++y) {
        for (int x = -padding; x < w + padding; ++x) {
            const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            const std::size_t src = (static_cast<std::size_t>(sy) * w + sx) * 4;
            // Pack put s.x and s.y at least padding inside the page, so the negative offsets stay
            // within it.
            const std::size_t dst = (static_cast<std::size_t>(s.y + y) * page.width + (s.x + x)) * 4;
            std::copy_n(&s.image.rgba[src], 4, &page.rgba[dst]);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        if (!ParseArgs(argc, argv, o)) {
            return Fail("usage: atlas_packer --manifest FILE --out DIR --name NAME [--scale S] [--max-size N] [--padding N]");
        }
    } catch (const std::exception&) {
        return Fail("bad numeric argument");
    }

    std::ifstream manifest(o.manifest);
    if (!manifest) return Fail("cannot read " + o.manifest);
    std::vector<Sprite> sprites;
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) fields.push_back(field);
        if (fields.size() < 2) return Fail("bad manifest line: " + line);
        Sprite s;
        s.name = fields[0];
        std::string error;
        if (!sk::platform::StbImage::Load(fields[1], s.image, &error)) return Fail(error);
        // A line that ends in a tab yields two fields, not three, so both a short count and an
        // empty third field mean no sidecar.
        if (fields.size() > 2 && !fields[2].empty()) {
            std::ifstream in(fields[2]);
            // With exceptions off, bad JSON comes back as a discarded value; a file that cannot be
            // opened reads as empty and ends the same way.
            const auto side = nlohmann::json::parse(in, nullptr, false);
            if (side.is_discarded() || !side.is_object()) return Fail("bad sidecar " + fields[2]);
            if (side.contains("slice")) {
                const auto& b = side["slice"];
                if (!b.is_array() || b.size() != 4) return Fail(fields[2] + ": slice needs [left, top, right, bottom]");
                // Source units to baked pixels: a border of 5 at scale 1.5 is 7.5 and rounds to 8.
                for (int k = 0; k < 4; ++k) s.slice[k] = static_cast<int>(std::lround(b[static_cast<std::size_t>(k)].get<double>() * o.scale));
                if (s.slice[0] + s.slice[2] > s.image.width || s.slice[1] + s.slice[3] > s.image.height) {
                    return Fail(fields[2] + ": slice borders exceed the image");
                }
            }
            // Scaled with the pixels so the size in units holds: 100 source pixels at 50 per unit
            // are 2 units, and so are the 200 pixels baked at scale 2 with 100 per unit.
            s.pixelsPerUnit = side.value("pixelsPerUnit", 1.0f) * o.scale;
        } else {
            s.pixelsPerUnit = o.scale;
        }
        BleedColour(s.image);
        sprites.push_back(std::move(s));
    }
    // Makes the output independent of the manifest's line order and puts equal names side by side
    // for the duplicate check.
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < sprites.size(); ++i) {
        if (sprites[i].name == sprites[i - 1].name) return Fail("duplicate sprite " + sprites[i].name);
    }

    std::vector<std::pair<int, int>> pageSizes;
    if (!Pack(sprites, o, pageSizes)) return 1;

    std::filesystem::create_directories(o.out);
    // The ordered type writes keys in the order they are added here.
    nlohmann::ordered_json index;
    index["scale"] = o.scale;
    index["pages"] = nlohmann::ordered_json::array();
    for (std::size_t p = 0; p < pageSizes.size(); ++p) {
        ImagePixels page;
        page.width = pageSizes[p].first;
        page.height = pageSizes[p].second;
        // Leaves transparent black wherever no sprite or padding is copied.
        page.rgba.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);
        for (const Sprite& s : sprites) {
            if (s.page == static_cast<int>(p)) Blit(page, s, o.padding);
        }
        const std::string file = o.name + "_" + std::to_string(p) + ".png";
        if (!sk::platform::StbImage::WritePng((std::filesystem::path(o.out) / file).string(), page)) {
            return Fail("cannot write " + file);
        }
        // The same pixels undecoded, for a start-up that skips the PNG inflate.
        const std::string raw = o.name + "_" + std::to_string(p) + ".rgba";
        if (!sk::platform::RawImage::Write((std::filesystem::path(o.out) / raw).string(), page)) {
            return Fail("cannot write " + raw);
        }
        // The index names the PNG alone; the .rgba file shares its name up to the extension.
        index["pages"].push_back({{"file", file}, {"width", page.width}, {"height", page.height}});
    }
    index["sprites"] = nlohmann::ordered_json::array();
    for (const Sprite& s : sprites) {
        nlohmann::ordered_json entry = {{"name", s.name}, {"page", s.page}, {"x", s.x}, {"y", s.y},
                                        {"width", s.image.width}, {"height", s.image.height},
                                        {"pixelsPerUnit", s.pixelsPerUnit}};
        // Left out when all four borders are 0, so a reader has to take a missing slice as no
        // borders.
        if (s.slice[0] || s.slice[1] || s.slice[2] || s.slice[3]) {
            entry["slice"] = {s.slice[0], s.slice[1], s.slice[2], s.slice[3]};
        }
        index["sprites"].push_back(entry);
    }
    const auto jsonPath = std::filesystem::path(o.out) / (o.name + ".json");
    std::ofstream out(jsonPath);
    out << index.dump(1) << "\n";
    if (!out) return Fail("cannot write " + jsonPath.string());
    return 0;
}
