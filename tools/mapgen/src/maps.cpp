/*
 * Turns a class picture, whose red channel holds one class value per pixel, into a coloured map of
 * the same size. A flood over the whole picture first measures how far each sea pixel lies from
 * land, and the painting pass then looks those distances up by row-major index to shade the water.
 * An unknown class value aborts the painting with an exception.
 */
#include "maps.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace mapgen {

namespace {

// Adding 0.5 before the truncating cast rounds to nearest, which holds for t from 0 to 1.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(x + (y - x) * t + 0.5); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A negative d darkens. The clamp keeps the sum from wrapping round in eight bits.
Rgb Lighten(Rgb c, int d) {
    auto l = [d](int x) { return static_cast<std::uint8_t>(std::clamp(x + d, 1, 254)); };
    return {l(c.r), l(c.g), l(c.b)};
}

// Steps from each sea pixel to the nearest land, for the shading of the shallows.
std::vector<int> SeaDistance(const Picture& classes) {
    const int w = classes.width, h = classes.height;
    std::vector<int> dist(static_cast<size_t>(w) * h, -1);
    std::deque<int> queue;
    for (int p = 0; p < w * h; ++p) {
        // Every non-sea pixel, borders included, starts the flood at 0, so the first visit to a
        // sea pixel already gives its shortest four-way distance.
        if (classes.pixels[p].r != kSea) {
            dist[p] = 0;
            queue.push_back(p);
        }
    }
    while (!queue.empty()) {
        const int p = queue.front();
        queue.pop_front();
        const int x = p % w, y = p / w;
        // The edge tests yield -1 so that a step never wraps into the neighbouring row or leaves
        // the picture.
        const int next[4] = {x > 0 ? p - 1 : -1, x < w - 1 ? p + 1 : -1, y > 0 ? p - w : -1,
                             y < h - 1 ? p + w : -1};
        for (int q : next) {
            if (q >= 0 && dist[q] < 0) {
                dist[q] = dist[p] + 1;
                queue.push_back(q);
            }
        }
    }
    return dist;
}

}  // namespace

Picture PaintMap(const Picture& classes) {
    constexpr Rgb coast{50, 86, 126};
    constexpr Rgb deep{22, 42, 80};
    constexpr Rgb otherLand{124, 116, 88};
    const std::vector<int> dist = SeaDistance(classes);
    Picture out(classes.width, classes.height);
    for (int y = 0; y < classes.height; ++y) {
        for (int x = 0; x < classes.width; ++x) {
            const int v = classes.at(x, y).r;
            const int p = y * classes.width + x;
            Rgb c;
            if (v == kBorder) {
                c = kBorderColour;
            } else if (v == kSea) {
                // A distance stays -1 only if the whole picture is sea; 40 then gives plain deep
                // water without depth lines.
                const int d = dist[p] < 0 ? 40 : dist[p];
                // The fade ends 14 steps out: at d = 7 red is halfway from 50 to 22, so 36, before
                // the depth line adds 9.
                c = Mix(coast, deep, std::min(d, 14) / 14.0);
                if (d == 3 || d == 7) c = Lighten(c, 9);  // depth lines along the coast
                if ((x + 25) % 50 == 0 || (y + 23) % 46 == 0) c = Lighten(c, 7);  // chart grid
            } else if (v == kOtherLand) {
                // Darkens every fifth diagonal, which hatches this land.
                c = (x + y) % 5 == 0 ? Lighten(otherLand, -12) : otherLand;
            } else if (v >= 1 && v <= 117) {
                c = kCountryColour;
            } else {
                // Thrown before this view is written, though main has already written the earlier
                // views.
                throw std::runtime_error("unknown class value in a map picture");
            }
            out.at(x, y) = c;
        }
    }
    return out;
}

}  // namespace mapgen
