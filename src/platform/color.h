#pragma once

#include <cstdint>

namespace platform {

// A 24-bit colour. The program writes colours as &H00BBGGRR; fromBgr takes
// that value as it stands.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Color fromBgr(std::uint32_t bgr) {
        return Color{std::uint8_t(bgr & 0xFF), std::uint8_t((bgr >> 8) & 0xFF),
                     std::uint8_t((bgr >> 16) & 0xFF)};
    }
    constexpr std::uint32_t bgr() const { return red | (green << 8) | (std::uint32_t(blue) << 16); }
    bool operator==(const Color&) const = default;
};

// Colour n (0-15) of the classic 16-colour palette: 0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 dark grey, 9 light blue,
// 10 light green, 11 light cyan, 12 light red, 13 light magenta, 14 yellow,
// 15 white. Values outside 0-15 wrap.
constexpr Color paletteColor(int n) {
    constexpr Color palette[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                   {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                   {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                   {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    return palette[((n % 16) + 16) % 16];
}

inline constexpr Color BLACK = paletteColor(0);
inline constexpr Color WHITE = paletteColor(15);
inline constexpr Color LIGHT_GREY = Color::fromBgr(0xC0C0C0);
inline constexpr Color RED = Color::fromBgr(0x0000FF);
inline constexpr Color YELLOW = Color::fromBgr(0x00FFFF);

}  // namespace platform
