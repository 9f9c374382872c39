#pragma once

#include "app/controls/PnlCustomBase.h"
#include "app/controls/SpinCtrlCustomModel.h"
#include "app/controls/WidgetBase.h"

#include <array>

// One segment of the custom spinner's bar: the minus end, the value text or the plus
// end. Repeats while held.
class CButtonSegment2 : public CWidgetBase {
public:
    enum EKind {
        kLeft = 0,
        kMiddle = 1,
        kRight = 2,
    };

    CButtonSegment2();
    CButtonSegment2(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    void SetKind(EKind kind) { m_kind = kind; }
    EKind GetKind() const { return m_kind; }
    void SetText(const wxString& text);
    const wxString& GetText() const { return m_text; }

protected:
    void Paint(wxDC& dc, int width, int height, const SColor& colors) override;

private:
    EKind m_kind = kLeft;
    wxString m_text;

    wxDECLARE_DYNAMIC_CLASS(CButtonSegment2);
};

// What the custom spinner tells its owner: the value and why it was sent.
class CSpinCtrlCustomEvent : public wxCommandEvent {
public:
    enum ERequest : unsigned int {
        kValueChanged = 0,
        kReset = 1,
        kCustom0 = 2,
        kCustom1 = 4,
    };

    CSpinCtrlCustomEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new CSpinCtrlCustomEvent(*this); }

    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    unsigned int GetRequest() const { return m_request; }
    void SetRequest(unsigned int request) { m_request = request; }

private:
    double m_value = 0.0;
    unsigned int m_request = kValueChanged;
};

wxDECLARE_EVENT(EVENT_CUSTOM_SPINCTRL, CSpinCtrlCustomEvent);

// The value spinner of the editor's pages: a rounded bar of a minus end, the value text
// and a plus end. Clicks, holds, the wheel, drags on the text, a double-click and a
// context menu change the value or ask the owner for something; each is reported as a
// queued CSpinCtrlCustomEvent. The owner writes the project and sets the value back.
class CSpinCtrlCustom : public CPnlCustomBase {
public:
    using EType = CSpinCtrlCustomModel::EType;
    using EIndeterminateDisplay = CSpinCtrlCustomModel::EIndeterminateDisplay;
    enum EButton {
        kButtonLeft = 0,
        kButtonRight = 1,
    };
    enum EChild {
        kIdLeft = 30510,
        kIdRight = 30511,
        kIdText = 30512,
    };
    enum EMenu {
        kMenuReset = 1,
        kMenuCustom0 = 2,
        kMenuCustom1 = 3,
    };

    CSpinCtrlCustom() = default;
    CSpinCtrlCustom(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }

    void Config(EType type, double minimum, double maximum, double step, bool noReset,
                EIndeterminateDisplay display);
    void SetValue(double value);
    void SetValue_(double value) { m_model.SetValue(value); }
    double GetValue() const { return m_model.GetValue(); }
    void SetIndeterminate();
    bool IsIndeterminate() const { return m_model.IsIndeterminate(); }
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;
    void EnableCustomContextItem(int index, const wxString& label, bool enable);
    bool Enable(bool enable = true) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    void ChangeFont(const wxFont& font);
    void ChangeSize(const wxSize& size);

    void Inc() { m_model.Inc(); }
    void Dec() { m_model.Dec(); }
    void VisualInc(EButton button);
    double GetIncSize() const { return m_model.GetIncSize(); }
    static double Quantize(double value, double step) { return CSpinCtrlCustomModel::Quantize(value, step); }
    void DragStart(const wxPoint& point);
    void SendEvent(unsigned int request);

    CButtonSegment2* GetSegment(EButton button) const { return m_sides[button]; }
    CButtonSegment2* GetTextSegment() const { return m_textSegment; }
    bool IsDragging() const { return m_dragging; }
    // The entries the context menu would offer now, as (menu id, label).
    std::vector<std::pair<int, wxString>> GetContextItems() const;

private:
    void OnBtnLeft(wxCommandEvent& event);
    void OnBtnRight(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMenuReset(wxCommandEvent& event);
    void OnMenuCustom0(wxCommandEvent& event);
    void OnMenuCustom1(wxCommandEvent& event);
    void OnTextMouseEvents(wxMouseEvent& event);
    void OnDragMotion(const wxPoint& point);
    void ShowLabel();

    std::array<CButtonSegment2*, 2> m_sides{};
    CButtonSegment2* m_textSegment = nullptr;
    bool m_enabled = true;
    bool m_dragging = false;
    CSpinCtrlCustomModel m_model;
    bool m_resetEnabled = true;
    std::array<bool, 2> m_customEnabled{false, false};
    std::array<wxString, 2> m_customLabels;
    double m_dragStartValue = 0.0;
    bool m_changedByDrag = false;
    wxPoint m_dragOrigin{-1, -1};
    int m_dragAxis = CSpinCtrlCustomModel::kAxisUndecided;

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlCustom);
    wxDECLARE_EVENT_TABLE();
};
