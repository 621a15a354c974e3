/*
 * Loads PNG files into pictures through cairo and writes pictures as BMP files byte by byte. Both
 * report failure by throwing. WriteBmp builds the whole file in memory before it touches the disk,
 * using Put16 and Put32 so that the byte order does not depend on the machine.
 */
#include "picture.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace mapgen {

Picture ReadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Cairo returns a surface object even on failure, so it is released on this path too.
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot read " + path);
    }
    cairo_surface_flush(s);
    Picture p(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
            p.at(x, y) = {static_cast<std::uint8_t>(*px >> 16), static_cast<std::uint8_t>(*px >> 8),
                          static_cast<std::uint8_t>(*px)};
        }
    }
    cairo_surface_destroy(s);
    return p;
}

namespace {

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void Put32(std::vector<unsigned char>& out, unsigned v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

void WriteBmp(const std::string& path, const Picture& picture) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const unsigned rowBytes = (picture.width * 3 + 3) & ~3u;
    const unsigned imageBytes = rowBytes * picture.height;
    std::vector<unsigned char> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // The pixels start at 54, after the 14-byte file header and the 40-byte info header.
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, picture.width);
    Put32(out, picture.height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // A positive height in the header means the bottom row comes first, with blue before green and
    // red.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (unsigned pad = picture.width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string tmp = path + ".tmp";
    {
        // The data go to a temporary file beside the target, and the rename then replaces an older
        // one. The inner block closes the stream before that rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        if (!f) throw std::runtime_error("cannot write " + path);
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace mapgen
