#pragma once
// How many cells a four-state object covers, and the most the device takes.

// The most cells the device takes for one four-state object.
inline constexpr int kMaxSymbolCells = 400;

// The cells a four-state object of width x height pixels covers.
constexpr long long SymbolCells(int width, int height, int cellWidth, int cellHeight)
{
    return cellWidth > 0 && cellHeight > 0
               ? static_cast<long long>(width / cellWidth) * static_cast<long long>(height / cellHeight)
               : 0;
}
