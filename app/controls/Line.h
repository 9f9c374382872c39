#pragma once

#include "app/controls/PaintedWidget.h"

// A horizontal or vertical separator line across the middle of the widget.
class CLine : public TPaintedWidget<CWidgetBase> {
public:
    enum EStyle { kStyleHorizontal = 0, kStyleVertical };

    CLine() = default;

    void SetStyle(EStyle style);

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    EStyle m_style = kStyleHorizontal;

    wxDECLARE_DYNAMIC_CLASS(CLine);
};
