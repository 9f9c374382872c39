#pragma once

#include "app/project/MediaFile.h"
#include "app/project/Zone.h"

#include <memory>
#include <vector>

// Told when the clipboard's content changes.
class IClipboardHandlerUI {
public:
    virtual ~IClipboardHandlerUI() = default;
    virtual void ClipboardHandler_UpdateUI() = 0;
};

// The zone clipboard: one copied zone with its strokes and copies of the
// media files they play, so the zone can be pasted into the same project or
// into another one opened later. Independent of the system clipboard.
// A singleton of the main thread.
class CClipboardHandler {
public:
    static void S_Create();
    static CClipboardHandler* S_Get() { return s_instance.get(); }
    static void S_Destroy() { s_instance.reset(); }

    // Calls the interface at once when not null.
    void SetUI(IClipboardHandlerUI* ui);

    // Replaces the content by a copy of the zone of the current project and
    // of the media files its strokes play.
    bool AddZone(const Project::CZone& zone);
    // The held zone (still the clipboard's), after the current project has
    // been given the media files its strokes need; null when empty.
    Project::CZone* GetZone();
    bool IsZoneInClipboard() const { return m_zone != nullptr; }

private:
    CClipboardHandler() = default;

    const Project::CMediaFile* FindCopy(int32_t id) const;

    static std::unique_ptr<CClipboardHandler> s_instance;

    IClipboardHandlerUI* m_ui = nullptr;
    std::unique_ptr<Project::CZone> m_zone;
    std::vector<Project::CMediaFile> m_media;
};
