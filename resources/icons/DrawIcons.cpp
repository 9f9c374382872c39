// Draws the program's icons. The art icons at every size the program embeds, as PNG files named
// <icon>_<size>.png in the folder given, the icon names in identifier order; with --layout, the icons
// that the layouts show, under their paths below the folder given. Each icon is a set of shapes
// described in unit coordinates and sampled 4 x 4 per pixel so the edges stay smooth at every size;
// the two-colour XPM icons keep the samples that are mostly covered.

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SColour {
    unsigned char r, g, b;
};

// A filled shape: inside(x, y) for a point of the unit square.
struct SShape {
    std::function<bool(double, double)> inside;
    SColour colour;
};

using Shapes = std::vector<SShape>;

const SColour kWhite{250, 250, 250};
const SColour kInk{40, 46, 52};
const SColour kAccent{224, 116, 44};

SShape Rect(double x0, double y0, double x1, double y1, SColour c) {
    return {[=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, c};
}

SShape Circle(double cx, double cy, double r, SColour c) {
    return {[=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; }, c};
}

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
                const double wave = y0 + amplitude * std::sin((x - 0.2) / 0.6 * cycles * 2 * M_PI);
                return std::fabs(y - wave) <= thickness;
            },
            c};
}

SShape Tile(SColour c) {
    return {[](double x, double y) {
                const double r = 0.16, lo = 0.04, hi = 0.96;
                const double cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
                return x >= lo && x <= hi && y >= lo && y <= hi && std::hypot(x - cx, y - cy) <= r;
            },
            c};
}

Shapes Join(Shapes a, const Shapes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Shapes Lines(int count, SColour c) {
    Shapes lines;
    for (int i = 0; i < count; ++i) {
        const double y = 0.3 + i * 0.4 / std::max(count - 1, 1);
        lines.push_back(Rect(0.3, y - 0.035, 0.7, y + 0.035, c));
    }
    return lines;
}

Shapes BundleBack(SColour c) {
    return {Tile(c), Rect(0.26, 0.16, 0.84, 0.74, kWhite), Rect(0.2, 0.22, 0.78, 0.8, kInk),
            Rect(0.23, 0.25, 0.75, 0.77, kWhite)};
}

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
        return {Tile(grey), Ring(0.5, 0.5, 0.12, 0.26, kWhite), Rect(0.45, 0.14, 0.55, 0.86, kWhite),
                Rect(0.14, 0.45, 0.86, 0.55, kWhite), Circle(0.5, 0.5, 0.12, grey)};
    case 6: { // piano
        Shapes keys{Tile(kInk), Rect(0.14, 0.2, 0.86, 0.8, kWhite)};
        for (double x : {0.32, 0.5, 0.68}) {
            keys.push_back(Rect(x - 0.005, 0.2, x + 0.005, 0.8, kInk));
        }
        for (double x : {0.23, 0.41, 0.77}) {
            keys.push_back(Rect(x, 0.2, x + 0.09, 0.55, kInk));
        }
        return keys;
    }
    case 7: // sample
        return {Tile(green), Wave(0.5, 0.22, 2, 0.05, kWhite)};
    case 8: // backup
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
    return {Tile(kAccent)};
}

wxImage Draw(const Shapes& shapes, int width, int height) {
    constexpr int kSamples = 4;
    wxImage image(width, height);
    image.SetAlpha();
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) / width;
                    const double y = (py + (sy + 0.5) / kSamples) / height;
                    // The last shape that covers the sample is on top.
                    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
                        if (shape->inside(x, y)) {
                            r += shape->colour.r, g += shape->colour.g, b += shape->colour.b, a += 1;
                            break;
                        }
                    }
                }
            }
            if (a > 0) {
                image.SetRGB(px, py, static_cast<unsigned char>(r / a), static_cast<unsigned char>(g / a),
                             static_cast<unsigned char>(b / a));
            }
            image.SetAlpha(px, py, static_cast<unsigned char>(255.0 * a / (kSamples * kSamples)));
        }
    }
    return image;
}

// A glyph in one colour on a transparent ground: the colour where a pixel is mostly covered.
wxImage TwoColours(wxImage image) {
    const unsigned char mask[3] = {255, 0, 255};
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetAlpha(x, y) < 128) {
                image.SetRGB(x, y, mask[0], mask[1], mask[2]);
            } else {
                image.SetRGB(x, y, kInk.r, kInk.g, kInk.b);
            }
        }
    }
    image.ClearAlpha();
    image.SetMaskColour(mask[0], mask[1], mask[2]);
    return image;
}

struct SLayoutIcon {
    const char* path;
    int width, height;
    Shapes shapes;
};

// The transport glyphs of the player buttons.
std::vector<SLayoutIcon> LayoutIcons() {
    const Shapes play{Triangle(0.25, 0.15, 0.25, 0.85, 0.8, 0.5, kInk)};
    return {
        {"icons/play_loop.xpm", 16, 16,
         Join(play, {Ring(0.78, 0.75, 0.12, 0.2, kInk), Triangle(0.52, 0.72, 0.66, 0.6, 0.66, 0.86, kInk)})},
        {"icons/play_no_loop.xpm", 16, 16, play},
        {"icons/stop.xpm", 16, 16, {Rect(0.22, 0.22, 0.78, 0.78, kInk)}},
    };
}

bool Save(const wxImage& image, const wxString& path, wxBitmapType type) {
    if (image.SaveFile(path, type)) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
    return false;
}

int DrawLayoutIcons(const wxString& folder) {
    wxImage::AddHandler(new wxXPMHandler);
    wxFileName::Mkdir(folder + "/icons", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const SLayoutIcon& icon : LayoutIcons()) {
        const wxImage image = Draw(icon.shapes, icon.width, icon.height);
        const wxString path = folder + "/" + icon.path;
        const bool xpm = path.EndsWith(".xpm");
        if (!Save(xpm ? TwoColours(image) : image, path, xpm ? wxBITMAP_TYPE_XPM : wxBITMAP_TYPE_PNG)) {
            return 1;
        }
    }
    return 0;
}

int DrawArtIcons(int argc, char** argv) {
    constexpr int kIcons = 19;
    if (argc != 2 + kIcons) {
        std::fprintf(stderr, "usage: %s <output folder> <%d icon names> | --layout <output folder>\n",
                     argv[0], kIcons);
        return 2;
    }
    for (int icon = 0; icon < kIcons; ++icon) {
        for (int size : {16, 32, 48, 64, 96}) {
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
    wxInitializer toolkit;
    wxImage::AddHandler(new wxPNGHandler);
    if (argc == 3 && std::string(argv[1]) == "--layout") {
        return DrawLayoutIcons(argv[2]);
    }
    return DrawArtIcons(argc, argv);
}
