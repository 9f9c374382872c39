#pragma once

#include "app/audio/Types.h"

#include <cstdint>

namespace Plot {

// A pointer position in plot pixels and the strip that contains it, -1 for none.
struct CPosition {
    int32_t x = 0;
    int32_t y = 0;
    int32_t strip = -1;
};

// A horizontal pixel range.
struct SPxlRange {
    int32_t start = 0;
    int32_t stop = 0;
};

// A pixel range that a curve paints in a particular way.
struct SCurveRange {
    enum EKind : int32_t {
        kKindRest = 0,
        kKindSelected = 1,
        kKindActive = 3,
    };

    int32_t start = 0;
    int32_t stop = 0;
    int32_t kind = kKindRest;

    bool operator==(const SCurveRange&) const = default;
};

// How curves, grid items and markers convert between frames, levels and the
// pixels of the plot that holds them.
class IHost {
public:
    virtual int Frame2Coord(int frame) const = 0;
    virtual int Coord2Frame(int x) const = 0;
    virtual int Level2Coord(unsigned strip, float level) const = 0;
    virtual const VAudio::SFrmRange& GetFrmRange() const = 0;
    virtual ~IHost() = default;
};

// A pixel value worked out in double precision, truncated toward zero. Values
// beyond any screen are held at a billion pixels either way and a value that
// is not a number gives 0, so no conversion to an integer overflows.
int S_ToPixel(double value);

} // namespace Plot
