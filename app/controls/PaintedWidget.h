#pragma once

#include "app/controls/Painter.h"
#include "app/controls/WidgetBase.h"

// A widget that draws its picture through a painter: Draw gets the same size and colour
// set as Paint, so a test can record the picture without a window's device context.
template <class Base> class TPaintedWidget : public Base {
public:
    using Base::Base;

    virtual void Draw(IPainter& painter, int width, int height, const CWidgetBase::SColor& colors) = 0;

protected:
    void Paint(wxDC& dc, int width, int height, const CWidgetBase::SColor& colors) override {
        CDCPainter painter(dc);
        Draw(painter, width, height, colors);
    }
};
