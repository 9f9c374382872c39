// Draws the program's icons. The art icons at every size the program embeds, as PNG files named
// <icon>_<size>.png in the folder given, the icon names in identifier order; with --layout, the icons
// that the layouts show, under their paths below the folder given. Each icon is a set of shapes
// described in unit coordinates and sampled 4 x 4 per pixel so the edges stay smooth at every size;
// the two-colour XPM icons keep the samples that are mostly covered.

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// An opaque colour: transparency comes from how many samples of a pixel are covered, not from a
// shape.
struct SColour {
    unsigned char r, g, b;
};

// A filled shape: inside(x, y) for a point of the unit square.
struct SShape {
    // x runs to the right and y downwards, both from 0 to 1 over the whole picture, so shapes
    // stretch with a picture that is not square.
    std::function<bool(double, double)> inside;
    SColour colour;
};

using Shapes = std::vector<SShape>;

const SColour kWhite{250, 250, 250};
const SColour kInk{40, 46, 52};
const SColour kAccent{224, 116, 44};

// Points on the edges count as inside, so rectangles that share an edge leave no gap. Needs x0 <=
// x1 and y0 <= y1, or no point passes.
SShape Rect(double x0, double y0, double x1, double y1, SColour c) {
    return {[=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, c};
}

SShape Circle(double cx, double cy, double r, SColour c) {
    return {[=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; }, c};
}

// Both radii run from the centre, so the band is r1 - r0 thick and whatever lies beneath shows
// through the hole.
SShape Ring(double cx, double cy, double r0, double r1, SColour c) {
    return {[=](double x, double y) {
                const double d = std::hypot(x - cx, y - cy);
                return d >= r0 && d <= r1;
            },
            c};
}

// A triangle given by its corners, either winding.
SShape Triangle(double ax, double ay, double bx, double by, double cx, double cy, SColour c) {
    return {[=](double x, double y) {
                // Each value is a cross product whose sign tells on which side of one edge the
                // point lies. Inside, the signs agree, whichever way the corners run; zero is on
                // the edge's line and agrees with either sign. For corners (0.25, 0.15), (0.25,
                // 0.85), (0.8, 0.5), the point (0.5, 0.5) gives -0.175, -0.105, -0.105 and is
                // inside; (0.1, 0.5) starts with 0.105, -0.245 and is outside.
                const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
                const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
                const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
                const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
                const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
                return !(neg && pos);
            },
            c};
}

// A wave line across the tile.
SShape Wave(double y0, double amplitude, double cycles, double thickness, SColour c) {
    return {[=](double x, double y) {
                if (x < 0.2 || x > 0.8) {
                    return false;
                }
                // The span from 0.2 to 0.8 holds all the cycles. With y0 0.5, amplitude 0.22 and 2
                // cycles, x = 0.275 is an eighth of the way, a quarter cycle, so the line's centre
                // is at 0.72, below the middle.
                const double wave = y0 + amplitude * std::sin((x - 0.2) / 0.6 * cycles * 2 * M_PI);
                // Measured vertically to either side, so the line is twice thickness high and
                // looks thinner where the wave is steep.
                return std::fabs(y - wave) <= thickness;
            },
            c};
}

SShape Tile(SColour c) {
    return {[](double x, double y) {
                const double r = 0.16, lo = 0.04, hi = 0.96;
                // Rounds the corners: the point is clamped to the inner square from 0.2 to 0.8 and
                // must lie within r of the result. Along the sides that gives a straight border;
                // (0.05, 0.05) clamps to (0.2, 0.2), 0.21 away, and is cut off.
                const double cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
                return x >= lo && x <= hi && y >= lo && y <= hi && std::hypot(x - cx, y - cy) <= r;
            },
            c};
}

// The shapes of b follow those of a and so cover them, as Draw gives each sample to the last shape
// that contains it.
Shapes Join(Shapes a, const Shapes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Shapes Lines(int count, SColour c) {
    Shapes lines;
    for (int i = 0; i < count; ++i) {
        // Spreads the lines from 0.3 to 0.7, so three lie at 0.3, 0.5 and 0.7. The max keeps a
        // single line, placed at 0.3, from dividing by zero.
        const double y = 0.3 + i * 0.4 / std::max(count - 1, 1);
        lines.push_back(Rect(0.3, y - 0.035, 0.7, y + 0.035, c));
    }
    return lines;
}

// Two overlapping sheets on a tile. The ink rectangle shows 0.03 wide around the smaller white one
// and parts the front sheet from the one behind. Callers add their marks on the front sheet, white
// from 0.23 to 0.75 across and 0.25 to 0.77 down.
Shapes BundleBack(SColour c) {
    return {Tile(c), Rect(0.26, 0.16, 0.84, 0.74, kWhite), Rect(0.2, 0.22, 0.78, 0.8, kInk),
            Rect(0.23, 0.25, 0.75, 0.77, kWhite)};
}

// The case numbers equal the EIcon values and the places of the names on the command line, so the
// three must change together. The tile comes first in each case because it would hide shapes
// listed before it.
Shapes Glyph(int icon) {
    const SColour blue{70, 110, 170}, green{40, 140, 80}, red{170, 40, 40}, grey{100, 110, 118},
        violet{110, 80, 160}, teal{30, 130, 140}, brown{140, 100, 60};
    switch (icon) {
    case 0: // document
        return Join({Tile(blue), Rect(0.28, 0.18, 0.72, 0.82, kWhite)}, Lines(3, kInk));
    case 1: // bundle
        return Join(BundleBack(brown),
                    {Rect(0.32, 0.42, 0.66, 0.48, kInk), Rect(0.32, 0.56, 0.66, 0.62, kInk)});
    case 2: // warning
        return {Tile({230, 180, 30}), Triangle(0.5, 0.16, 0.14, 0.84, 0.86, 0.84, kWhite),
                Rect(0.46, 0.38, 0.54, 0.64, kInk), Circle(0.5, 0.74, 0.05, kInk)};
    case 3: // tip
        return {Tile(teal), Circle(0.5, 0.42, 0.22, kWhite), Rect(0.4, 0.6, 0.6, 0.78, kWhite),
                Rect(0.4, 0.66, 0.6, 0.69, kInk)};
    case 4: // folder
        return {Tile(grey), Rect(0.16, 0.26, 0.46, 0.36, {240, 200, 90}),
                Rect(0.16, 0.32, 0.84, 0.78, {240, 200, 90})};
    case 5: // settings
        // The last circle, in the tile's own grey, reopens the hub that the two bars have just
        // covered; it has to stay last.
        return {Tile(grey), Ring(0.5, 0.5, 0.12, 0.26, kWhite), Rect(0.45, 0.14, 0.55, 0.86, kWhite),
                Rect(0.14, 0.45, 0.86, 0.55, kWhite), Circle(0.5, 0.5, 0.12, grey)};
    case 6: { // piano
        Shapes keys{Tile(kInk), Rect(0.14, 0.2, 0.86, 0.8, kWhite)};
        // The lines cut the white area from 0.14 to 0.86 into four keys, each 0.18 wide.
        for (double x : {0.32, 0.5, 0.68}) {
            keys.push_back(Rect(x - 0.005, 0.2, x + 0.005, 0.8, kInk));
        }
        // Each dark key is 0.09 wide and ends where its white key ends: 0.23 to 0.32, 0.41 to 0.5,
        // 0.77 to 0.86. The third white key has none.
        for (double x : {0.23, 0.41, 0.77}) {
            keys.push_back(Rect(x, 0.2, x + 0.09, 0.55, kInk));
        }
        return keys;
    }
    case 7: // sample
        return {Tile(green), Wave(0.5, 0.22, 2, 0.05, kWhite)};
    case 8: // backup
        // The shaft reaches 0.02 into the arrowhead so that no seam shows between them. The
        // restore icon has its arrow pointing up above the same bar.
        return {Tile(blue), Rect(0.44, 0.16, 0.56, 0.48, kWhite),
                Triangle(0.3, 0.46, 0.7, 0.46, 0.5, 0.66, kWhite), Rect(0.2, 0.72, 0.8, 0.82, kWhite)};
    case 9: // factory
        return {Tile(brown), Rect(0.16, 0.5, 0.84, 0.82, kWhite),
                Triangle(0.16, 0.5, 0.38, 0.36, 0.38, 0.5, kWhite),
                Triangle(0.38, 0.5, 0.6, 0.36, 0.6, 0.5, kWhite), Rect(0.66, 0.16, 0.78, 0.5, kWhite)};
    case 10: // program
        return Join({Tile(violet)}, Lines(3, kWhite));
    case 11: // performance
        return {Tile(red), Rect(0.2, 0.2, 0.46, 0.46, kWhite), Rect(0.54, 0.2, 0.8, 0.46, kWhite),
                Rect(0.2, 0.54, 0.46, 0.8, kWhite), Rect(0.54, 0.54, 0.8, 0.8, kWhite)};
    case 12: // synth
        return {Tile(teal), Wave(0.36, 0.1, 1, 0.04, kWhite), Circle(0.32, 0.7, 0.1, kWhite),
                Circle(0.68, 0.7, 0.1, kWhite)};
    case 13: // list
        return {Tile(grey),
                Circle(0.26, 0.3, 0.05, kWhite),
                Circle(0.26, 0.5, 0.05, kWhite),
                Circle(0.26, 0.7, 0.05, kWhite),
                Rect(0.38, 0.27, 0.78, 0.33, kWhite),
                Rect(0.38, 0.47, 0.78, 0.53, kWhite),
                Rect(0.38, 0.67, 0.78, 0.73, kWhite)};
    case 14: { // drawbars
        Shapes bars{Tile(brown)};
        const double heights[5] = {0.5, 0.3, 0.62, 0.4, 0.22};
        for (int i = 0; i < 5; ++i) {
            // The bars hang from y = 0.2 at a pitch of 0.13, so the fifth runs from 0.72 to 0.8
            // across; heights holds their lengths downwards.
            const double x = 0.2 + i * 0.13;
            bars.push_back(Rect(x, 0.2, x + 0.08, 0.2 + heights[i], kWhite));
        }
        return bars;
    }
    case 15: // bundle_program
        return Join(BundleBack(violet),
                    Join({}, {Rect(0.32, 0.4, 0.66, 0.45, kInk), Rect(0.32, 0.5, 0.66, 0.55, kInk),
                              Rect(0.32, 0.6, 0.66, 0.65, kInk)}));
    case 16: // bundle_performance
        return Join(BundleBack(red), {Rect(0.32, 0.36, 0.47, 0.51, kInk), Rect(0.51, 0.36, 0.66, 0.51, kInk),
                                      Rect(0.32, 0.55, 0.47, 0.7, kInk), Rect(0.51, 0.55, 0.66, 0.7, kInk)});
    case 17: // bundle_synth
        return Join(BundleBack(teal), {Circle(0.4, 0.52, 0.07, kInk), Circle(0.6, 0.52, 0.07, kInk)});
    case 18: // restore
        return {Tile(green), Rect(0.44, 0.36, 0.56, 0.68, kWhite),
                Triangle(0.3, 0.38, 0.7, 0.38, 0.5, 0.16, kWhite), Rect(0.2, 0.72, 0.8, 0.82, kWhite)};
    }
    // Reached for a number outside 0 to 18, which DrawArtIcons does not pass.
    return {Tile(kAccent)};
}

// Colour and coverage are kept apart: a pixel's colour is the mean of its covered samples, and its
// alpha is the share of the 16 samples that are covered.
wxImage Draw(const Shapes& shapes, int width, int height) {
    constexpr int kSamples = 4;
    wxImage image(width, height);
    // Adds the alpha channel that the per-pixel SetAlpha below and GetAlpha in TwoColours rely on.
    image.SetAlpha();
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly spaced
                    // across pixel borders too. In a picture 16 wide the first one is at 0.125 /
                    // 16, about 0.008.
                    const double x = (px + (sx + 0.5) / kSamples) / width;
                    const double y = (py + (sy + 0.5) / kSamples) / height;
                    // The last shape that covers the sample is on top.
                    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
                        if (shape->inside(x, y)) {
                            r += shape->colour.r, g += shape->colour.g, b += shape->colour.b, a += 1;
                            // Stops at the topmost shape; going on would mix in hidden colours and
                            // count a sample more than once.
                            break;
                        }
                    }
                }
            }
            // With no covered sample there is no mean to take, and the division would be by zero.
            if (a > 0) {
                // Dividing by the covered samples rather than by 16 keeps edge pixels at full
                // colour, so that only their alpha falls and no dark fringe appears.
                image.SetRGB(px, py, static_cast<unsigned char>(r / a), static_cast<unsigned char>(g / a),
                             static_cast<unsigned char>(b / a));
            }
            // All 16 samples give 255, and 8 give 127.5, cut to 127. Uncovered pixels are written
            // as well, as 0.
            image.SetAlpha(px, py, static_cast<unsigned char>(255.0 * a / (kSamples * kSamples)));
        }
    }
    return image;
}

// A glyph in one colour on a transparent ground: the colour where a pixel is mostly covered.
wxImage TwoColours(wxImage image) {
    // Must differ from kInk, or the covered pixels would turn transparent too.
    const unsigned char mask[3] = {255, 0, 255};
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Eight covered samples give alpha 127 and become mask; nine give 143 and become ink.
            // The colours of the shapes play no part.
            if (image.GetAlpha(x, y) < 128) {
                image.SetRGB(x, y, mask[0], mask[1], mask[2]);
            } else {
                image.SetRGB(x, y, kInk.r, kInk.g, kInk.b);
            }
        }
    }
    // From here on the mask colour alone carries transparency, since XPM pixels are either opaque
    // or transparent.
    image.ClearAlpha();
    image.SetMaskColour(mask[0], mask[1], mask[2]);
    return image;
}

// The path is relative to the output folder, and its ending selects the file format in
// DrawLayoutIcons; width and height are in pixels.
struct SLayoutIcon {
    wxString path;
    int width, height;
    Shapes shapes;
};

// A thick line from (x0, y0) to (x1, y1) with round ends.
SShape Segment(double x0, double y0, double x1, double y1, double width, SColour c) {
    return {[=](double x, double y) {
                const double dx = x1 - x0, dy = y1 - y0;
                // The nearest point of the line, 0 at its start and 1 at its end. Clamping makes
                // the round ends, which reach width / 2 past the given points. The two points must
                // differ, as equal ones would divide by zero.
                const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2;
            },
            c};
}

// The outline of a rectangle, drawn with lines of the given width.
Shapes Frame(double x0, double y0, double x1, double y1, double width, SColour c) {
    // The strokes lie inside the given rectangle, so a larger width does not enlarge the outline.
    // They overlap at the corners, which cannot show in a single colour.
    return {Rect(x0, y0, x1, y0 + width, c), Rect(x0, y1 - width, x1, y1, c), Rect(x0, y0, x0 + width, y1, c),
            Rect(x1 - width, y0, x1, y1, c)};
}

Shapes Exclamation(SColour c) {
    return {Rect(0.45, 0.36, 0.55, 0.64, c), Circle(0.5, 0.74, 0.055, c)};
}

// The single page's toolbar pictures by name, in one colour.
Shapes ToolbarGlyph(const std::string& name, SColour c) {
    // In one colour a later shape cannot cut a hole into an earlier one, so openings have to come
    // from Frame, Ring or space left between shapes.
    if (name == "New") {
        return Join(Frame(0.24, 0.1, 0.7, 0.9, 0.07, c),
                    {Rect(0.58, 0.5, 0.66, 0.86, c), Rect(0.44, 0.64, 0.8, 0.72, c)});
    }
    if (name == "Open") {
        return {Rect(0.1, 0.22, 0.44, 0.32, c), Rect(0.1, 0.28, 0.9, 0.36, c), Rect(0.1, 0.28, 0.17, 0.82, c),
                Rect(0.1, 0.75, 0.9, 0.82, c), Rect(0.83, 0.28, 0.9, 0.82, c)};
    }
    if (name == "Save") {
        return Join(Frame(0.14, 0.14, 0.86, 0.86, 0.07, c),
                    {Rect(0.3, 0.14, 0.7, 0.4, c), Rect(0.3, 0.56, 0.7, 0.86, c)});
    }
    if (name == "Import") {
        return {Rect(0.45, 0.1, 0.55, 0.5, c), Triangle(0.3, 0.45, 0.7, 0.45, 0.5, 0.66, c),
                Rect(0.14, 0.6, 0.22, 0.86, c), Rect(0.14, 0.8, 0.86, 0.86, c),
                Rect(0.78, 0.6, 0.86, 0.86, c)};
    }
    if (name == "Undo" || name == "Redo") {
        const bool undo = name == "Undo";
        // Redo mirrors the arrowhead about x = 0.5: its tip moves from 0.22 to 0.78. The arc is
        // symmetrical and needs no mirroring, and Triangle accepts the reversed winding.
        auto mx = [undo](double x) { return undo ? x : 1 - x; };
        SShape arc = Ring(0.5, 0.56, 0.22, 0.3, c);
        // A copy of the ring's own test, held by value in the new one, which replaces it and
        // outlives this function's locals. The new test keeps the arch down to y = 0.6, where the
        // arrowhead begins.
        const auto inside = arc.inside;
        arc.inside = [inside](double x, double y) { return y <= 0.6 && inside(x, y); };
        return {arc, Triangle(mx(0.08), 0.6, mx(0.36), 0.6, mx(0.22), 0.8, c)};
    }
    if (name == "Config") {
        Shapes gear{Ring(0.5, 0.5, 0.14, 0.28, c)};
        for (int i = 0; i < 8; ++i) {
            // One tooth every 45 degrees, from the ring's outer edge at radius 0.28 to 0.38; the
            // round end adds 0.06. For i = 2 the tooth runs straight down from (0.5, 0.78) to
            // (0.5, 0.88).
            const double a = i * M_PI / 4;
            gear.push_back(Segment(0.5 + 0.28 * std::cos(a), 0.5 + 0.28 * std::sin(a),
                                   0.5 + 0.38 * std::cos(a), 0.5 + 0.38 * std::sin(a), 0.12, c));
        }
        return gear;
    }
    if (name == "Help") {
        // The stem starts at 0.46, within the lower band of the small ring (0.44 to 0.52), so the
        // two join without filling the ring's hole.
        return {Ring(0.5, 0.5, 0.3, 0.38, c), Circle(0.5, 0.72, 0.05, c), Rect(0.45, 0.46, 0.55, 0.62, c),
                Ring(0.5, 0.38, 0.06, 0.14, c)};
    }
    if (name == "Tools") {
        return {Segment(0.25, 0.75, 0.62, 0.38, 0.12, c), Ring(0.68, 0.32, 0.08, 0.17, c),
                Segment(0.2, 0.2, 0.78, 0.78, 0.07, c)};
    }
    if (name == "Copy") {
        return Join(Frame(0.14, 0.1, 0.6, 0.66, 0.07, c), Frame(0.38, 0.34, 0.86, 0.9, 0.07, c));
    }
    if (name == "Paste") {
        return Join(
            Frame(0.18, 0.18, 0.82, 0.9, 0.07, c),
            {Rect(0.36, 0.1, 0.64, 0.26, c), Rect(0.3, 0.44, 0.7, 0.5, c), Rect(0.3, 0.62, 0.7, 0.68, c)});
    }
    // A name without a branch gives no shapes, which Draw turns into a fully transparent picture.
    return {};
}

// The filled form has ink text lines and the other is an outline struck through. The tooltip
// pictures use filled for on and the outline for off, while the colour tells normal from hover.
Shapes Bubble(SColour c, bool filled) {
    Shapes bubble{Triangle(0.3, 0.6, 0.5, 0.6, 0.26, 0.86, c)};
    if (filled) {
        // The body goes in before the text lines, which it would otherwise cover.
        bubble.push_back(Rect(0.1, 0.16, 0.9, 0.66, c));
        bubble.push_back(Rect(0.24, 0.34, 0.76, 0.4, kInk));
        bubble.push_back(Rect(0.24, 0.46, 0.62, 0.52, kInk));
    } else {
        const Shapes frame = Frame(0.1, 0.16, 0.9, 0.66, 0.07, c);
        bubble.insert(bubble.end(), frame.begin(), frame.end());
        bubble.push_back(Segment(0.12, 0.9, 0.88, 0.1, 0.07, c));
    }
    return bubble;
}

Shapes Keyboard(SColour c) {
    Shapes keys = Frame(0.06, 0.22, 0.94, 0.78, 0.06, c);
    // Together with the frame's sides at 0.06 and 0.94 these bars stand 0.22 apart and mark off
    // four keys.
    for (double x : {0.28, 0.5, 0.72}) {
        keys.push_back(Rect(x - 0.03, 0.22, x + 0.03, 0.78, c));
    }
    return keys;
}

// The block letters of the product name, white on transparent; each letter is 0.16 wide, strokes 0.03.
Shapes Logo() {
    const SColour w = kWhite;
    // Left edges of the four letters, 0.24 apart, which leaves 0.08 between letters. At 300 by 32
    // pixels a 0.03 upright is 9 pixels wide and a 0.14 crossbar about 4.5 high, so strokes need
    // different numbers across and down.
    const double v = 0.02, e = 0.26, s = 0.5, k = 0.74;
    // Each slanted stroke of the first letter is a parallelogram made of two triangles that share
    // a diagonal.
    return {Triangle(v, 0.1, v + 0.04, 0.1, v + 0.1, 0.9, w),
            Triangle(v, 0.1, v + 0.1, 0.9, v + 0.06, 0.9, w),
            Triangle(v + 0.16, 0.1, v + 0.12, 0.1, v + 0.06, 0.9, w),
            Triangle(v + 0.16, 0.1, v + 0.06, 0.9, v + 0.1, 0.9, w),
            Rect(e, 0.1, e + 0.03, 0.9, w),
            Rect(e, 0.1, e + 0.16, 0.24, w),
            Rect(e, 0.43, e + 0.13, 0.57, w),
            Rect(e, 0.76, e + 0.16, 0.9, w),
            Rect(s, 0.1, s + 0.16, 0.24, w),
            Rect(s, 0.1, s + 0.03, 0.57, w),
            Rect(s, 0.43, s + 0.16, 0.57, w),
            Rect(s + 0.13, 0.43, s + 0.16, 0.9, w),
            Rect(s, 0.76, s + 0.16, 0.9, w),
            Rect(k, 0.1, k + 0.03, 0.9, w),
            Triangle(k + 0.03, 0.45, k + 0.16, 0.1, k + 0.16, 0.3, w),
            Triangle(k + 0.03, 0.55, k + 0.16, 0.9, k + 0.16, 0.7, w)};
}

// The pictures of the single page, under their file names with blanks written as underscores.
std::vector<SLayoutIcon> SimplePageIcons() {
    const SColour off{200, 204, 208}, on{250, 160, 60}, green{60, 170, 90}, amber{240, 170, 40},
        grey{140, 146, 152};
    std::vector<SLayoutIcon> icons;
    // Each name must have a branch in ToolbarGlyph. The eleven names give 22 pictures, an off and
    // an on one each, with the same shapes in two colours.
    for (const char* name :
         {"New", "Open", "Save", "Import", "Undo", "Redo", "Config", "Help", "Tools", "Copy", "Paste"}) {
        icons.push_back(
            {wxString::Format("icons/simple/ICO_%s_Off.png", name), 32, 32, ToolbarGlyph(name, off)});
        icons.push_back(
            {wxString::Format("icons/simple/ICO_%s_On.png", name), 32, 32, ToolbarGlyph(name, on)});
    }
    // Kept without the exclamation mark, which Join adds on top. As the shapes use unit
    // coordinates, the same ones serve the 15 and the 25 pixel pictures.
    const Shapes caution{Triangle(0.5, 0.08, 0.06, 0.9, 0.94, 0.9, amber)};
    const Shapes cautionOff{Triangle(0.5, 0.08, 0.06, 0.9, 0.94, 0.9, grey)};
    const std::vector<SLayoutIcon> more{
        {"icons/simple/Arrow_Down_Off.png", 13, 13, {Triangle(0.1, 0.3, 0.9, 0.3, 0.5, 0.8, off)}},
        {"icons/simple/Arrow_Down_On.png", 13, 13, {Triangle(0.1, 0.3, 0.9, 0.3, 0.5, 0.8, on)}},
        {"icons/simple/ICO_Show_Off.png",
         15,
         15,
         {Ring(0.42, 0.42, 0.2, 0.32, off), Segment(0.62, 0.62, 0.9, 0.9, 0.14, off)}},
        {"icons/simple/ICO_Show_On.png",
         15,
         15,
         {Ring(0.42, 0.42, 0.2, 0.32, on), Segment(0.62, 0.62, 0.9, 0.9, 0.14, on)}},
        {"icons/simple/ICO_Status_Caution_Off_Small.png", 15, 15, Join(cautionOff, Exclamation(kInk))},
        {"icons/simple/ICO_Status_Caution_On_Small.png", 15, 15, Join(caution, Exclamation(kInk))},
        {"icons/simple/ICO_Tooltip_On_Normal.png", 32, 32, Bubble(off, true)},
        {"icons/simple/ICO_Tooltip_On_Hover.png", 32, 32, Bubble(on, true)},
        {"icons/simple/ICO_Tooltip_Off_Normal.png", 32, 32, Bubble(off, false)},
        {"icons/simple/ICO_Tooltip_Off_Hover.png", 32, 32, Bubble(on, false)},
        {"icons/simple/ICO_Status_Ok_On.png",
         25,
         25,
         {Circle(0.5, 0.5, 0.44, green), Segment(0.28, 0.52, 0.44, 0.68, 0.1, kWhite),
          Segment(0.44, 0.68, 0.74, 0.34, 0.1, kWhite)}},
        {"icons/simple/ICO_Status_Changes.png",
         25,
         25,
         {Circle(0.5, 0.5, 0.44, amber), Rect(0.44, 0.22, 0.56, 0.56, kInk), Circle(0.5, 0.72, 0.07, kInk)}},
        {"icons/simple/ICO_Status_Caution_On.png", 25, 25, Join(caution, Exclamation(kInk))},
        {"icons/simple/ICO_Status_Caution_Off.png", 25, 25, Join(cautionOff, Exclamation(kInk))},
        {"icons/simple/ICO_Connection_On.png",
         25,
         25,
         {Circle(0.5, 0.5, 0.44, green), Rect(0.3, 0.4, 0.7, 0.62, kWhite),
          Rect(0.36, 0.22, 0.42, 0.4, kWhite), Rect(0.58, 0.22, 0.64, 0.4, kWhite),
          Rect(0.46, 0.62, 0.54, 0.8, kWhite)}},
        {"icons/simple/ICO_Connection_Off.png",
         25,
         25,
         {Ring(0.5, 0.5, 0.36, 0.44, grey), Rect(0.3, 0.4, 0.7, 0.62, grey),
          Rect(0.36, 0.22, 0.42, 0.4, grey), Rect(0.58, 0.22, 0.64, 0.4, grey),
          Rect(0.46, 0.62, 0.54, 0.8, grey), Segment(0.2, 0.8, 0.8, 0.2, 0.08, grey)}},
        {"icons/simple/BTN_Keyboard_On.png", 25, 25, Keyboard(on)},
        {"icons/simple/BTN_Keyboard_Off.png", 25, 25, Keyboard(off)},
        {"icons/simple/Vesk_Logo.png", 300, 32, Logo()},
    };
    icons.insert(icons.end(), more.begin(), more.end());
    return icons;
}

// The transport glyphs of the player buttons.
std::vector<SLayoutIcon> LayoutIcons() {
    const Shapes play{Triangle(0.25, 0.15, 0.25, 0.85, 0.8, 0.5, kInk)};
    // The shapes stretch on the 50 by 40 pictures: a block of the organise icon, 0.2 across and
    // 0.25 down, comes out as 10 by 10 pixels.
    return {
        {"icons/play_loop.xpm",
         16,
         16,
         {Triangle(0.06, 0.2, 0.06, 0.8, 0.46, 0.5, kInk), Ring(0.74, 0.5, 0.14, 0.24, kInk),
          Triangle(0.62, 0.14, 0.84, 0.26, 0.62, 0.38, kInk)}},
        {"icons/play_no_loop.xpm", 16, 16, play},
        {"icons/stop.xpm", 16, 16, {Rect(0.22, 0.22, 0.78, 0.78, kInk)}},
        // The Manager page's tools: organise, sound to the computer, sound into the instrument, delete.
        {"icons/organize.xpm",
         50,
         40,
         {Rect(0.26, 0.2, 0.46, 0.45, kInk), Rect(0.54, 0.2, 0.74, 0.45, kInk),
          Rect(0.26, 0.55, 0.46, 0.8, kInk), Rect(0.54, 0.55, 0.74, 0.8, kInk)}},
        {"icons/sound_upload.xpm",
         50,
         40,
         {Triangle(0.34, 0.42, 0.66, 0.42, 0.5, 0.14, kInk), Rect(0.45, 0.4, 0.55, 0.66, kInk),
          Rect(0.28, 0.74, 0.72, 0.84, kInk)}},
        {"icons/sound_download.xpm",
         50,
         40,
         {Rect(0.45, 0.14, 0.55, 0.42, kInk), Triangle(0.34, 0.4, 0.66, 0.4, 0.5, 0.68, kInk),
          Rect(0.28, 0.74, 0.72, 0.84, kInk)}},
        {"icons/delete.xpm",
         50,
         40,
         {Segment(0.34, 0.2, 0.66, 0.8, 0.09, kInk), Segment(0.66, 0.2, 0.34, 0.8, 0.09, kInk)}},
    };
}

// Reports a failure on the error stream and leaves it to the caller to stop; type must have a
// registered image handler.
bool Save(const wxImage& image, const wxString& path, wxBitmapType type) {
    if (image.SaveFile(path, type)) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
    return false;
}

// The toolkit's XPM reader moves each quoted row down over the text it drops before the row,
// with a copy that must not overlap: a row longer than that text (the declaration, whose
// length the image's name sets) is undefined behaviour. A long name keeps rows of up to 64
// pixels clear of it.
bool SaveXPM(wxImage image, const wxString& path) {
    // The option names the array in the XPM text. Saving to a path would replace it with that
    // path, so the image goes through a stream below.
    image.SetOption(wxIMAGE_OPTION_FILENAME, "vesk_layout_icon_" + wxFileName(path).GetName());
    wxFileOutputStream out(path);
    // Close comes last and counts towards success, so an error that appears only when the file is
    // closed is reported as well.
    if (out.IsOk() && image.SaveFile(out, wxBITMAP_TYPE_XPM) && out.Close()) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
    return false;
}

int DrawLayoutIcons(const wxString& folder) {
    // Needed for SaveXPM; the PNG handler has already been added by main.
    wxImage::AddHandler(new wxXPMHandler);
    // wxPATH_MKDIR_FULL also creates missing parent folders and accepts a folder that already
    // exists.
    wxFileName::Mkdir(folder + "/icons", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(folder + "/icons/simple", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::vector<SLayoutIcon> icons = LayoutIcons();
    const std::vector<SLayoutIcon> simple = SimplePageIcons();
    icons.insert(icons.end(), simple.begin(), simple.end());
    for (const SLayoutIcon& icon : icons) {
        const wxImage image = Draw(icon.shapes, icon.width, icon.height);
        const wxString path = folder + "/" + icon.path;
        const bool xpm = path.EndsWith(".xpm");
        // XPM pictures are first reduced to ink and mask, while PNG pictures keep their smooth
        // alpha. The first failure ends the run with 1 and leaves the files written before it in
        // place.
        if (!(xpm ? SaveXPM(TwoColours(image), path) : Save(image, path, wxBITMAP_TYPE_PNG))) {
            return 1;
        }
    }
    return 0;
}

int DrawArtIcons(int argc, char** argv) {
    constexpr int kIcons = 19;
    // Program name, output folder and 19 icon names make 21 arguments; with any other number
    // nothing is drawn.
    if (argc != 2 + kIcons) {
        std::fprintf(stderr, "usage: %s <output folder> <%d icon names> | --layout <output folder>\n",
                     argv[0], kIcons);
        return 2;
    }
    for (int icon = 0; icon < kIcons; ++icon) {
        // The same five sizes as CArtProvider::kSizes, giving 95 files for the 19 icons.
        for (int size : {16, 32, 48, 64, 96}) {
            // The name only labels the file; the picture is chosen by position, so names in
            // another order would label the wrong pictures.
            const wxString path = wxString::Format("%s/%s_%d.png", argv[1], argv[2 + icon], size);
            if (!Save(Draw(Glyph(icon), size, size), path, wxBITMAP_TYPE_PNG)) {
                return 1;
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Has to live until main returns, since its destructor shuts the toolkit down.
    wxInitializer toolkit;
    wxImage::AddHandler(new wxPNGHandler);
    // Tested before the art mode, whose 21 arguments cannot match it. The exit code is 0 on
    // success, 1 when a file cannot be written and 2 for wrong usage.
    if (argc == 3 && std::string(argv[1]) == "--layout") {
        return DrawLayoutIcons(argv[2]);
    }
    return DrawArtIcons(argc, argv);
}
