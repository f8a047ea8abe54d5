/*
 * Draws the sample's pictures into monochrome bitmaps in which a false pixel is ink and a true one
 * is white. Small helpers make the basic shapes, the four-state functions vary them with fills and
 * crosses, and the list functions pair pictures with English and German names. Shapes are drawn as
 * ink on a new bitmap, so they count on it starting white. Rectangles given to Fill exclude their
 * right and bottom edges, while Span includes both its ends. Later steps often draw over earlier
 * ones, so their order matters.
 */
#include "gallery/samplegen/samplepictures.h"

#include <algorithm>

namespace samplelib {

namespace {

using plat::DrawMode;
using plat::MonoBitmap;
using plat::Point;

constexpr DrawMode kInk = DrawMode::Black;

void Ink(MonoBitmap& b, int x, int y)
{
    b.SetPixel(x, y, false);
}

// A column or row of ink from a to b, both included.
void Span(MonoBitmap& b, int x0, int y0, int x1, int y1)
{
    // The ends may come in either order, and the + 1 turns the included end into Fill's excluded
    // edge: Span(b, 1, 3, 1, 12) fills {1, 3, 2, 13}.
    b.Fill({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1},
           plat::RasterOp::Blackness);
}

// The picture turned a quarter clockwise.
MonoBitmap TurnClockwise(const MonoBitmap& source)
{
    // Width and height change places. In a 16 x 8 source the top left pixel (0, 0) lands at (7,
    // 0), the top right of the 8 x 16 result.
    MonoBitmap turned(source.Height(), source.Width());
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            turned.SetPixel(source.Height() - 1 - y, x, source.GetPixel(x, y));
    return turned;
}

MonoBitmap RightArrow(int width, int height)
{
    MonoBitmap b(width, height);
    const int half = height / 2; // rows [half - 1 - i, half + i] at i from the tip
    // Each column back from the tip is one row taller on both sides, so the head may be no longer
    // than half or it would leave the bitmap. For 16 x 8: half is 4, head 4, shaft 1 and tip 14,
    // and the head's rows grow from 3 to 4 at column 14 to 0 to 7 at column 11.
    const int head = std::max(2, std::min(width / 3, half));
    const int shaft = std::max(1, height / 8);
    const int tip = width - 2;
    for (int i = 0; i < head; ++i)
        Span(b, tip - i, half - 1 - i, tip - i, half + i);
    // Ends in the column next to the head's widest one; at 16 x 8 it covers columns 1 to 10 in
    // rows 3 and 4.
    Span(b, 1, half - shaft, tip - head, half + shaft - 1);
    return b;
}

// A bow tie between (1, top) and (14, bottom) of a 16-pixel cell, filled on
// the sides that are named.
MonoBitmap BowTie(bool fillLeft, bool fillRight)
{
    MonoBitmap b(16, 16);
    b.Line({1, 3}, {15, 13}, 1, kInk);
    b.Line({1, 12}, {15, 2}, 1, kInk);
    // These sides close the two triangles. They must be there before the flood fills, or the ink
    // would run out into the rest of the cell.
    Span(b, 1, 3, 1, 12);
    Span(b, 14, 3, 14, 12);
    if (fillLeft)
        b.FloodFill({3, 7}, false);
    if (fillRight)
        b.FloodFill({12, 7}, false);
    return b;
}

MonoBitmap Circle(int size)
{
    MonoBitmap b(size, size);
    b.Ellipse({1, 1, size - 1, size - 1}, 1, kInk, false);
    return b;
}

MonoBitmap PumpPicture()
{
    MonoBitmap b = Circle(16);
    b.Line({5, 4}, {12, 8}, 1, kInk);
    b.Line({12, 8}, {5, 12}, 1, kInk);
    Span(b, 5, 4, 5, 11);
    return b;
}

MonoBitmap FanPicture()
{
    MonoBitmap b = Circle(16);
    b.Line({8, 8}, {8, 2}, 2, kInk);
    b.Line({8, 8}, {3, 11}, 2, kInk);
    b.Line({8, 8}, {13, 11}, 2, kInk);
    return b;
}

MonoBitmap MotorPicture(const MonoBitmap& letterM)
{
    MonoBitmap b = Circle(16);
    // SrcCopy brings the letter's white background along with its ink, so the ring is drawn again
    // afterwards to be whole.
    b.BitBlt(4, 4, 8, 8, &letterM, 0, 0, plat::RasterOp::SrcCopy);
    b.Ellipse({1, 1, 15, 15}, 1, kInk, false);
    return b;
}

MonoBitmap ThreeWayValve()
{
    MonoBitmap b(24, 16);
    const MonoBitmap tie = BowTie(false, false);
    // The tie's ink ends at row 12, so 13 rows hold all of it and the rows below stay free for the
    // third branch. The shift by 4 puts its middle at column 12, where that branch starts.
    b.BitBlt(4, 0, 16, 13, &tie, 0, 0, plat::RasterOp::SrcCopy);
    b.Line({12, 8}, {7, 15}, 1, kInk);
    b.Line({12, 8}, {17, 15}, 1, kInk);
    Span(b, 7, 15, 17, 15);
    return b;
}

MonoBitmap TankPicture()
{
    MonoBitmap b(16, 24);
    b.Ellipse({1, 1, 15, 9}, 1, kInk, false);
    // Wipes the lower half of the ellipse between the walls, which leaves a domed top; the walls
    // then go on down from row 5.
    b.Fill({2, 5, 14, 9}, plat::RasterOp::Whiteness);
    Span(b, 1, 5, 1, 22);
    Span(b, 14, 5, 14, 22);
    Span(b, 1, 22, 14, 22);
    // Lines at rows 14, 16, 18 and 20, one white column away from each wall.
    for (int y = 14; y < 22; y += 2)
        Span(b, 3, y, 12, y);
    return b;
}

MonoBitmap HeatExchanger()
{
    MonoBitmap b = Circle(16);
    // Each stroke starts where the one before it ends, which makes one unbroken zigzag from rim to
    // rim.
    b.Line({1, 8}, {4, 8}, 1, kInk);
    b.Line({4, 8}, {6, 4}, 1, kInk);
    b.Line({6, 4}, {9, 12}, 1, kInk);
    b.Line({9, 12}, {11, 8}, 1, kInk);
    b.Line({11, 8}, {15, 8}, 1, kInk);
    return b;
}

MonoBitmap Lamp(bool lit)
{
    MonoBitmap b = Circle(16);
    if (lit)
        b.Ellipse({1, 1, 15, 15}, 1, kInk, true);
    return b;
}

MonoBitmap Switch(bool closed)
{
    MonoBitmap b(16, 16);
    Span(b, 0, 11, 3, 11);
    Span(b, 12, 11, 15, 11);
    Ink(b, 3, 10);
    Ink(b, 12, 10);
    // The closed bar at row 9 rests on both contacts at row 10. The open arm starts at the left
    // contact and rises to row 3, well clear of the right one.
    if (closed)
        Span(b, 3, 9, 12, 9);
    else
        b.Line({3, 10}, {12, 3}, 1, kInk);
    return b;
}

MonoBitmap Bell(bool ringing)
{
    MonoBitmap b(16, 16);
    b.Ellipse({3, 1, 13, 13}, 1, kInk, false);
    // Only the dome of the ellipse is kept; straight sides, a wider rim and a clapper take the
    // place of its lower part.
    b.Fill({4, 8, 12, 13}, plat::RasterOp::Whiteness);
    Span(b, 3, 7, 3, 11);
    Span(b, 12, 7, 12, 11);
    Span(b, 1, 12, 14, 12);
    Span(b, 7, 13, 8, 14);
    if (ringing) {
        b.Line({0, 4}, {2, 2}, 1, kInk);
        b.Line({15, 4}, {13, 2}, 1, kInk);
        b.Line({0, 8}, {2, 8}, 1, kInk);
        b.Line({15, 8}, {13, 8}, 1, kInk);
    }
    return b;
}

// A cross over the whole cell, for the fault states.
void Cross(MonoBitmap& b)
{
    b.Line({2, 2}, {14, 14}, 2, kInk);
    b.Line({2, 13}, {14, 1}, 2, kInk);
}

} // namespace

// Draws the arrow pointing right and turns it. The value of direction is the number of quarter
// turns, so the enumerators must run clockwise from Right at 0.
MonoBitmap Arrow(int width, int height, Direction direction)
{
    const bool across = direction == Direction::Right || direction == Direction::Left;
    // An odd number of turns swaps the sides, so they are swapped beforehand: an 8 x 16 arrow down
    // is drawn as 16 x 8 and turned once.
    MonoBitmap b = across ? RightArrow(width, height) : RightArrow(height, width);
    for (int turns = 0; turns < static_cast<int>(direction); ++turns)
        b = TurnClockwise(b);
    return b;
}

MonoBitmap DoubleArrow(int width, int height)
{
    const bool across = width >= height;
    const int length = across ? width : height;
    const int thickness = across ? height : width;
    MonoBitmap b = RightArrow(length, thickness);
    const MonoBitmap right = b;
    // Mirrors the right half, head included, onto the left: at a length of 16, column 0 takes
    // column 15 and column 7 takes column 8.
    for (int x = 0; x < length / 2; ++x)
        for (int y = 0; y < thickness; ++y)
            b.SetPixel(x, y, right.GetPixel(length - 1 - x, y));
    return across ? b : TurnClockwise(b);
}

std::vector<NamedPicture> ArrowSymbols()
{
    return {
        {{"Right", "Rechts"}, Arrow(8, 8, Direction::Right)},
        {{"Down", "Unten"}, Arrow(8, 8, Direction::Down)},
        {{"Left", "Links"}, Arrow(8, 8, Direction::Left)},
        {{"Up", "Oben"}, Arrow(8, 8, Direction::Up)},
        {{"Right, large", "Rechts, gro\xc3\x9f"}, Arrow(16, 16, Direction::Right)},
        {{"Down, large", "Unten, gro\xc3\x9f"}, Arrow(16, 16, Direction::Down)},
        {{"Left, large", "Links, gro\xc3\x9f"}, Arrow(16, 16, Direction::Left)},
        {{"Up, large", "Oben, gro\xc3\x9f"}, Arrow(16, 16, Direction::Up)},
        {{"Left and right", "Links und rechts"}, DoubleArrow(16, 8)},
        {{"Up and down", "Oben und unten"}, DoubleArrow(8, 16)},
        {{"Flow", "Flie\xc3\x9frichtung"}, Arrow(24, 8, Direction::Right)},
    };
}

std::vector<NamedPicture> PumpAndValveSymbols(const MonoBitmap& letterM)
{
    // Some literals are split after a hex escape because the next letter, f or c, is a hex digit
    // and would be read as part of it.
    return {
        {{"Pump", "Pumpe"}, PumpPicture()},
        {{"Fan", "L\xc3\xbc"
                 "fter"},
         FanPicture()},
        {{"Motor", "Motor"}, MotorPicture(letterM)},
        {{"Valve", "Ventil"}, BowTie(false, false)},
        {{"Valve closed", "Ventil zu"}, BowTie(true, true)},
        {{"Check valve", "R\xc3\xbc"
                         "ckschlagventil"},
         BowTie(true, false)},
        {{"Three-way valve", "Dreiwegeventil"}, ThreeWayValve()},
        {{"Tank", "Beh\xc3\xa4lter"}, TankPicture()},
        {{"Heat exchanger", "W\xc3\xa4rmetauscher"}, HeatExchanger()},
    };
}

std::vector<NamedPicture> StatePictures()
{
    // In both sets index 0 is off or closed, 1 is on or open, and 2 carries the fault cross.
    const FourStates lamp = LampStates();
    const FourStates valve = ValveStates();
    return {
        {{"Lamp off", "Lampe aus"}, lamp[0]},
        {{"Lamp on", "Lampe an"}, lamp[1]},
        {{"Lamp fault", "Lampe gest\xc3\xb6rt"}, lamp[2]},
        {{"Valve open", "Ventil offen"}, valve[1]},
        {{"Valve closed", "Ventil zu"}, valve[0]},
        {{"Switch open", "Schalter offen"}, Switch(false)},
        {{"Switch closed", "Schalter zu"}, Switch(true)},
        {{"Bell", "Glocke"}, Bell(false)},
        {{"Bell ringing", "Glocke l\xc3\xa4utet"}, Bell(true)},
    };
}

std::vector<NamedPicture> FrameSymbols()
{
    auto frame = [](int width, int height, int pen) {
        MonoBitmap b(width, height);
        b.Rectangle({0, 0, width, height}, pen, kInk, false);
        return b;
    };
    // A corner of a frame that continues past the cell: its lines run to the cell's edges.
    auto corner = [](bool right, bool bottom) {
        MonoBitmap b(8, 8);
        // The top left corner runs from (4, 4) to column 7 and row 7, the bottom right one from
        // column 0 and row 0 to (3, 3), so opposite corners mirror each other.
        const int x = right ? 3 : 4;
        const int y = bottom ? 3 : 4;
        Span(b, right ? 0 : x, y, right ? x : 7, y);
        Span(b, x, bottom ? 0 : y, x, bottom ? y : 7);
        return b;
    };
    MonoBitmap doubled = frame(24, 16, 1);
    // An inset of 2 leaves one white pixel between the two outlines.
    doubled.Rectangle({2, 2, 22, 14}, 1, kInk, false);
    MonoBitmap rounded(32, 16);
    rounded.Rectangle({0, 0, 32, 16}, 1, kInk, false);
    // Whitening the four outermost pixels is what rounds the frame.
    for (const Point p : {Point{0, 0}, Point{31, 0}, Point{0, 15}, Point{31, 15}})
        rounded.SetPixel(p.x, p.y, true);
    return {
        {{"Corner top left", "Ecke oben links"}, corner(false, false)},
        {{"Corner top right", "Ecke oben rechts"}, corner(true, false)},
        {{"Corner bottom left", "Ecke unten links"}, corner(false, true)},
        {{"Corner bottom right", "Ecke unten rechts"}, corner(true, true)},
        {{"Frame 2 x 2", "Rahmen 2 x 2"}, frame(16, 16, 1)},
        {{"Frame 3 x 2", "Rahmen 3 x 2"}, frame(24, 16, 1)},
        {{"Frame 4 x 2, bold", "Rahmen 4 x 2, fett"}, frame(32, 16, 2)},
        {{"Double frame", "Doppelrahmen"}, doubled},
        {{"Rounded frame", "Abgerundeter Rahmen"}, rounded},
    };
}

std::vector<NamedPicture> LineSymbols()
{
    // Lines through the middle of a cell, so that cells side by side join.
    auto piece = [](bool left, bool right, bool up, bool down) {
        MonoBitmap b(8, 8);
        if (left)
            Span(b, 0, 4, 4, 4);
        if (right)
            Span(b, 4, 4, 7, 4);
        if (up)
            Span(b, 4, 0, 4, 4);
        if (down)
            Span(b, 4, 4, 4, 7);
        return b;
    };
    MonoBitmap bold(16, 8);
    Span(bold, 0, 3, 15, 4);
    MonoBitmap dashed(16, 8);
    // Two pixels of ink, then two white. The period of 4 divides the width of 16, so the dashes go
    // on evenly into the next cell.
    for (int x = 0; x < 16; x += 4)
        Span(dashed, x, 4, x + 1, 4);
    return {
        {{"Horizontal", "Waagerecht"}, piece(true, true, false, false)},
        {{"Vertical", "Senkrecht"}, piece(false, false, true, true)},
        {{"Crossing", "Kreuzung"}, piece(true, true, true, true)},
        {{"Branch down", "Abzweig unten"}, piece(true, true, false, true)},
        {{"Branch up", "Abzweig oben"}, piece(true, true, true, false)},
        {{"Branch right", "Abzweig rechts"}, piece(false, true, true, true)},
        {{"Branch left", "Abzweig links"}, piece(true, false, true, true)},
        {{"Bold line", "Dicke Linie"}, bold},
        {{"Dashed line", "Gestrichelte Linie"}, dashed},
    };
}

FourStates LampStates()
{
    FourStates states{Lamp(false), Lamp(true), Lamp(false), Lamp(false)};
    Cross(states[2]);
    // Half lit: the disc is filled, its upper rows 1 to 7 are wiped, and the outline is drawn
    // again because the wipe took its top away.
    states[3].Ellipse({1, 1, 15, 15}, 1, kInk, true);
    states[3].Fill({1, 1, 15, 8}, plat::RasterOp::Whiteness);
    states[3].Ellipse({1, 1, 15, 15}, 1, kInk, false);
    return states;
}

FourStates ValveStates()
{
    // Both sides filled is closed, none is open, and the last state has only the left side filled.
    FourStates states{BowTie(true, true), BowTie(false, false), BowTie(false, false), BowTie(true, false)};
    Cross(states[2]);
    return states;
}

FourStates PumpStates()
{
    FourStates states{PumpPicture(), PumpPicture(), PumpPicture(), PumpPicture()};
    // The seed lies inside the closed triangle, so only the triangle fills and the ring around it
    // stays open.
    states[1].FloodFill({7, 8}, false);
    Cross(states[2]);
    // Thickens the triangle's left edge at column 5 by a stroke beside it, to tell this state from
    // the plain one.
    states[3].Line({6, 6}, {6, 11}, 1, kInk);
    return states;
}

FourStates SwitchStates()
{
    FourStates states{Switch(false), Switch(true), Switch(false), Switch(false)};
    Cross(states[2]);
    // The open arm stays, and a second one ends at row 6, midway between the open arm's row 3 and
    // the closed bar's row 9.
    states[3].Line({3, 10}, {12, 6}, 1, kInk);
    return states;
}

MonoBitmap ButtonPicture(const MonoBitmap& symbol)
{
    MonoBitmap button(16, 15);
    // Centres a small symbol: 8 x 8 goes to (4, 3). A side larger than the button gives 0, so a
    // symbol 24 wide shows its left 16 columns.
    const int x = (16 - std::min(symbol.Width(), 16)) / 2;
    const int y = (15 - std::min(symbol.Height(), 15)) / 2;
    button.BitBlt(x, y, 16, 15, &symbol, 0, 0, plat::RasterOp::SrcCopy);
    return button;
}

MonoBitmap FieldButton()
{
    MonoBitmap b(16, 15);
    b.Rectangle({0, 3, 16, 12}, 1, kInk, false);
    // Four blocks, each two columns wide with one white column between them, starting at columns
    // 2, 5, 8 and 11.
    for (int x = 2; x < 14; x += 3)
        Span(b, x, 5, x + 1, 9);
    return b;
}

MonoBitmap FaultButton()
{
    MonoBitmap b(16, 15);
    b.Line({7, 0}, {0, 14}, 1, kInk);
    b.Line({8, 0}, {15, 14}, 1, kInk);
    Span(b, 0, 14, 15, 14);
    // The two spans leave row 10 white, which parts the stroke of the exclamation mark from its
    // dot.
    Span(b, 7, 4, 8, 9);
    Span(b, 7, 11, 8, 12);
    return b;
}

} // namespace samplelib
