// The symbol editor's operations on a picture of any size the gallery admits,
// up to the largest (32767 x 16000), in an order and with places the input
// chooses, including places far off the picture. The picture keeps its size,
// the undo keeps to its byte bound, and undoing every step leaves a picture
// the editor held before.
#include "editview/symbol/symboleditor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kMaxWidth = 32767;
constexpr int kMaxHeight = 16000;
// Most runs take a small picture, so that the operations are explored too.
constexpr int kSmallSide = 256;
constexpr int kMaxOperations = 64;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::size_t Hash(const plat::MonoBitmap& picture)
{
    const std::vector<std::uint8_t>& bits = picture.Bits();
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size()));
}

class Input
{
  public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_pos < m_size; }
    int Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int Word() { return Byte() | Byte() << 8; }
    // A coordinate within a picture's side of the picture, or beyond it.
    int Place(int side) { return Word() % (3 * side + 128) - side - 64; }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const bool huge = (in.Byte() & 0x80) != 0;
    const int width = 1 + in.Word() % (huge ? kMaxWidth : kSmallSide);
    const int height = 1 + in.Word() % (huge ? kMaxHeight : kSmallSide);
    CSymbolEditor editor;
    Check(editor.Load(plat::MonoBitmap(width, height), {}));
    const std::size_t pictureBytes = editor.Picture().Bits().size();
    // What the picture held after each step (small pictures only: hashing a
    // huge one each step would leave no time to explore).
    std::unordered_set<std::size_t> seen;
    const auto remember = [&] {
        if (!huge)
            seen.insert(Hash(editor.Picture()));
    };
    remember();
    for (int n = 0; n < kMaxOperations && in.More(); ++n) {
        const int op = in.Byte();
        const bool white = (op & 0x10) != 0;
        const int pen = 1 + in.Byte() % 16;
        const plat::Point a{in.Place(width), in.Place(height)};
        const plat::Point b{in.Place(width), in.Place(height)};
        const plat::Rect band{a.x, a.y, b.x, b.y};
        const int levels = in.Byte() % 60 - 5;
        switch (op % 13) {
        case 0:
            editor.PushUndo(levels);
            break;
        case 1:
            editor.Undo();
            break;
        case 2:
            editor.BeginPress();
            break;
        case 3:
            editor.PushUndoOncePerPress(levels);
            break;
        case 4:
            editor.StrokeTo(a, pen, white);
            break;
        case 5:
            editor.DrawLine(a, b, pen, white);
            break;
        case 6:
            editor.DrawRectangle(band, pen, white);
            break;
        case 7:
            editor.DrawEllipse(band, pen, white);
            break;
        case 8:
            editor.Fill(a, white);
            break;
        case 9:
            editor.SetSelection(band);
            break;
        case 10:
            editor.Cut(levels);
            break;
        case 11:
            if (editor.Copy())
                editor.PlaceClipboard(b);
            break;
        default:
            editor.DeletePixels(levels);
            break;
        }
        Check(editor.Picture().Width() == width && editor.Picture().Height() == height);
        Check(editor.UndoBytes() <= std::max(CSymbolEditor::kMaxUndoBytes, pictureBytes));
        Check(editor.UndoBytes() == static_cast<std::size_t>(editor.UndoDepth()) * pictureBytes);
        remember();
    }
    // Each undo brings back a picture the editor held before.
    while (editor.Undo())
        Check(huge || seen.count(Hash(editor.Picture())) == 1);
    Check(editor.UndoBytes() == 0);
    return 0;
}
