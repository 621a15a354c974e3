// A plain 24-bit picture and the BMP writer the map tool shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mapgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Picture() = default;
    Picture(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a PNG through cairo; grey pictures come back with r = g = b.
Picture ReadPng(const std::string& path);

// Writes an uncompressed bottom-up 24-bit BMP, creating the folders on the way.
void WriteBmp(const std::string& path, const Picture& picture);

}  // namespace mapgen
