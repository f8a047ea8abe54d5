#pragma once
// The buttons of the bars whose buttons are fixed: command ids in order, 0
// for a separator, and which picture of its bar's bitmap each button shows.
// The gallery bar and the state bar get their gallery buttons at run time;
// their one fixed button each has a bitmap of its own.
#include "res/resourceids.h"

#include <array>
#include <cstddef>

namespace res {

inline constexpr int kBarPictureWidth = 16;
inline constexpr int kBarPictureHeight = 15;

struct BarButton
{
    int command = 0;  // 0: a separator
    int picture = -1; // index in the bar's bitmap; -1 for a separator
};

// The pictures stand in the bitmap in the order of the buttons.
template <std::size_t N> constexpr std::array<BarButton, N> NumberPictures(const std::array<int, N>& commands)
{
    std::array<BarButton, N> buttons{};
    int next = 0;
    for (std::size_t i = 0; i < N; ++i)
        buttons[i] = commands[i] == 0 ? BarButton{} : BarButton{commands[i], next++};
    return buttons;
}

inline constexpr auto kMainToolbar = NumberPictures(
    std::array{57600, 2005,  2063, 2006, 0,    2048, 0,    57607, 57609, 0,    57643, 0, 57635,
               57634, 57637, 2007, 0,    2009, 0,    2011, 2012,  0,     2014, 2015,  0, 57669});
inline constexpr auto kLayoutBar =
    NumberPictures(std::array{2028, 0, 2029, 2030, 0, 2031, 0, 0, 0, 2050, 2051});
inline constexpr auto kSymbolBar =
    NumberPictures(std::array{2036, 2037, 2038, 2039, 2040, 2041, 2042, 2043, 0, 2044});

// The fixed button of the gallery bar and of the state bar, each the one
// picture of its bitmap.
inline constexpr BarButton kGalleryMagnifyButton{2021, 0};
inline constexpr BarButton kApplyStatesButton{2062, 0};

} // namespace res
