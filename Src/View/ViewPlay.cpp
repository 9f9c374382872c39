// Listening: play and stop of the current source, and the player's reports.
#include "Src/Framework/Progress.h"
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Start2nd/TabStart2nd.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/audio/StrokeCache.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/audiohandler/MonitorEvents.h"

// Works out what part of the source to play before handing it to the audio handler. For the media
// source a valid mouse selection wins over the cursor: one from 1000 to 5000 gives start 1000 and
// length 4000, while a cursor sets only the start. Without a selection the length stays at -1,
// with no end given.
void CView::Audio_Play(int mode, int value) {
    const Project::ETabId page = Project::ETabId(m_notebook->GetTabFocus());
    const int source = m_audioHandler->GetSrc();
    int start = 0;
    int length = -1;
    if (source == CAudioHandler::kSourceMedia) {
        if (const CTabImport* import = m_notebook->GetTab_Import()) {
            if (import->MouseSelection_IsValid()) {
                start = import->MouseSelection_GetStart();
                length = import->MouseSelection_GetStop() - start;
            } else if (import->MouseCursor_IsSet()) {
                start = import->MouseCursor_Get();
            }
        }
    } else if (source == CAudioHandler::kSourceStroke && page == Project::ETabId::kStart2nd) {
        if (const CTabStart2nd* start2nd = m_notebook->GetTab_Start2nd())
            start = start2nd->GetStart2nd_AudioPlayer();
    }
    // The import page overrides the caller's mode, so nothing loops there.
    if (page == Project::ETabId::kImport)
        mode = VAudio::kPlayNoLoop;
    m_audioHandler->Play(VAudio::EPlayMode(mode), start, length, value);
}

void CView::Audio_Stop() {
    m_audioHandler->Stop();
    m_progress->SetLabel("");
    // Refresh only marks the window for painting; Update has it painted before the method returns.
    Refresh();
    Update();
}

// Rendering into the stroke cache is off from here until Player_OnStop turns it on again, so each
// start needs its stop report.
void CView::Player_PreStart() {
    if (VAudio::CStrokeCache* cache = VAudio::CStrokeCache::S_Get())
        cache->RenderEnable(false);
}

void CView::Player_OnStart() {
    Simple_SetPlaying(true);
}

void CView::Player_OnStop() {
    Simple_SetPlaying(false);
    if (VAudio::CStrokeCache* cache = VAudio::CStrokeCache::S_Get())
        cache->RenderEnable(true);
}

void CView::Player_OnMonitor(const VAudio::SMonitorData& data) {
    CPlayerMonitorDataEvent event(EVENT_PLAYER_MONITOR_DATA, 0);
    event.SetRMSLeft(data.m_rmsLeft);
    event.SetRMSRight(data.m_rmsRight);
    event.SetPeakLeft(data.m_peakLeft);
    event.SetPeakRight(data.m_peakRight);
    Simple_SendEvent(event);
}
