#pragma once

#include "app/controls/PaintedWidget.h"

// A wedge-shaped level slider from 0 to a maximum. Clicks, drags of the handle and the
// wheel change the value and queue a wxEVT_SLIDER with the value; SetValue queues nothing.
class CSlider : public TPaintedWidget<CWidgetBase> {
public:
    explicit CSlider(int maxValue = 100);

    void SetValue(int value);
    int GetValue() const { return m_value; }
    int GetMaxValue() const { return m_maxValue; }
    // The value for a pixel column, and the column of a value, for the last painted width.
    int GetHandleValue(int x) const;
    int GetHandleX(int value) const;
    void UpdateHandle();
    const wxRect& GetHandleRect() const { return m_handle; }
    bool IsDragging() const { return m_dragging; }
    void SetHighlightHandle(bool highlight);
    void EmitEvent(int value);

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

protected:
    void OnMouse(wxMouseEvent& event) override;
    void OnLeave() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnMotion(const wxPoint& pos) override;
    void OnDrag(const wxPoint& start, const wxPoint& current) override;
    void OnMouseWheel(wxMouseEvent& event);

private:
    void StartDrag();

    int m_value = 0;
    int m_handleWidth = 9;
    int m_margin = 5;
    int m_handleInset = 1;
    int m_width = 150;
    int m_height = 25;
    wxRect m_handle{0, 0, 0, 0};
    bool m_dragging = false;
    bool m_highlight = false;
    int m_maxValue;
    // Where the pointer was at the last mouse event.
    wxPoint m_pointer;

    wxDECLARE_DYNAMIC_CLASS(CSlider);
    wxDECLARE_EVENT_TABLE();
};
