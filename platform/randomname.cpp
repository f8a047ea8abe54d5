/*
 * Draws 64 random bits for each name and prints them zero-padded, so small values also have the 16
 * digits that the check demands.
 */
#include "platform/randomname.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace plat {

std::string RandomNameDigits()
{
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    // One more for the null that snprintf adds.
    char digits[kRandomNameDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(rng()));
    return digits;
}

bool IsRandomNameDigits(std::string_view text)
{
    return text.size() == kRandomNameDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace plat
