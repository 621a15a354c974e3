// Pictures: an owned 32-bit ARGB bitmap with an optional transparent colour, loaded by content
// (BMP, JPEG whatever the extension, GIF) and written as PNG or BMP; picture lists cut from sprite
// sheets (cells of w x h separated by a 1-pixel gap).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_surface.h>

#include "platform/color.h"

namespace dm {

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Color fill = clBlack);
    ~Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;

    // Loads by content; the path goes through the game's resolver. False (and an empty picture)
    // when the file is missing or cannot be decoded.
    bool LoadFromFile(std::string_view gamePath);
    // PNG when the name ends in ".png", else BMP. False when the file cannot be written.
    bool SaveToFile(const std::string& path) const;

    bool Empty() const { return surface_ == nullptr; }
    // Inline: the drawing loops ask for them at every row and pixel.
    int Width() const { return surface_ != nullptr ? surface_->w : 0; }
    int Height() const { return surface_ != nullptr ? surface_->h : 0; }
    // Reads outside the picture give black; writes outside are ignored.
    Color Pixel(int x, int y) const {
        if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return clBlack;
        return Color::FromArgb(Row(y)[x]);
    }
    void SetPixel(int x, int y, Color c);
    std::uint32_t* Row(int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                y * surface_->pitch);
    }
    const std::uint32_t* Row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                      y * surface_->pitch);
    }

    // Draw() skips pixels of this colour (and pixels with alpha 0, as GIF transparency gives).
    bool Transparent = false;
    Color TransparentColor = clWhite;
    void SetTransparentColor(Color c) {
        Transparent = true;
        TransparentColor = c;
    }

    // A copy of a part of the picture (clipped to it); keeps the transparency settings.
    Picture Cut(const Rect& r) const;
    SDL_Surface* Surface() const { return surface_; }
    // Takes ownership; converts to the layer's pixel format.
    static Picture FromSurface(SDL_Surface* s);

private:
    SDL_Surface* surface_ = nullptr;
};

// Decoders by content, for callers holding bytes.
std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes);
std::optional<Picture> DecodeGif(std::span<const std::uint8_t> bytes);
std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes);
std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes);
// Whole or not at all: written beside the target and renamed over it.
bool WritePng(const Picture& p, const std::string& path);

// Reads and decodes these pictures (game paths, as LoadFromFile takes them) several at a time and
// keeps them until a LoadFromFile of the same file takes one: a screen that shows many pictures
// at once is painted sooner. Returns when all are decoded; missing files are left out.
void PreloadPictures(const std::vector<std::string>& gamePaths);
// The same on a thread of its own, begun at once: the next load or preload waits for it and takes
// its pictures. The resolver must not change in the meantime.
void PreloadPicturesMeanwhile(std::vector<std::string> gamePaths);

class PictureList {
public:
    // Cuts rows x columns cells of width x height read row by row, pitch = cell + 1.
    // False when the sheet is too small for them (the list then stays empty).
    bool CutFrom(const Picture& sheet, int width, int height, int rows, int columns,
                 std::optional<Color> transparent = std::nullopt);
    bool LoadFromFile(std::string_view gamePath, int width, int height, int rows, int columns,
                      std::optional<Color> transparent = std::nullopt);
    int Count() const { return int(cells_.size()); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // An index outside the list gives an empty picture.
    const Picture& operator[](int index) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Picture> cells_;
};

}  // namespace dm
