#pragma once

#include "app/controls/PaintedWidget.h"

#include <wx/timer.h>

// The transport's play button: a play triangle, or a stop square while playing.
class CButtonPlay : public TPaintedWidget<CWidgetBase> {
public:
    CButtonPlay() = default;

    void SetPlaying(bool playing);
    bool IsPlaying() const { return m_playing; }

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    bool m_playing = false;

    wxDECLARE_DYNAMIC_CLASS(CButtonPlay);
};

// The record button with its lamp: off when stopped, blinking while armed, on while recording.
class CButtonRecord : public TPaintedWidget<CWidgetBase> {
public:
    static constexpr int kBlinkMs = 500;

    CButtonRecord();

    void SetStop();
    void SetArm();
    void SetRec();
    bool IsLit() const { return m_lit; }
    const wxTimer& GetBlinkTimer() const { return m_blinkTimer; }

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

protected:
    void OnTimer(wxTimerEvent& event);

private:
    bool m_lit = false;
    wxTimer m_blinkTimer;

    wxDECLARE_DYNAMIC_CLASS(CButtonRecord);
    wxDECLARE_EVENT_TABLE();
};

// A loudspeaker with up to three sound arcs. A click or the wheel asks the owner for a
// new volume with a queued button event marked by s_kVolumeEventString; the owner
// answers with SetVolume.
class CButtonVolume : public TPaintedWidget<CWidgetBase> {
public:
    static const wxString s_kVolumeEventString;

    CButtonVolume() = default;

    void SetVolume(int volume);
    int GetVolume() const { return m_volume; }
    void EmitEvent(int value);

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

protected:
    bool OnClick() override;
    void OnMouseWheel(wxMouseEvent& event);

private:
    int m_volume = 80;

    wxDECLARE_DYNAMIC_CLASS(CButtonVolume);
    wxDECLARE_EVENT_TABLE();
};
