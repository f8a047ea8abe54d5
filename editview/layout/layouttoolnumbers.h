#pragma once
// The layout tools' numbers, as the saved setting, the tool commands (from
// the first tool's id on) and the tools' cursors count them.
namespace layouttool {
constexpr int kSelect = 0;
constexpr int kStamp = 1;
constexpr int kText = 2;
constexpr int kErase = 3;
constexpr int kCount = 4;
} // namespace layouttool
