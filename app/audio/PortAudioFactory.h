#pragma once

#include "app/audio/PortAudioSpec.h"
#include "app/audio/PortAudioStream.h"

#include <wx/string.h>

#include <vector>

namespace Quarn::Audio {

// The one owner of the audio library: initialises and terminates it, walks
// its devices and opens streams. Main thread only.
class CFactory {
public:
    class Iterator {
    public:
        explicit Iterator(int index) : m_index(index) {}
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }
        // One shared description, rebuilt for the current device on every call.
        CDeviceCap& operator*() const;

    private:
        int m_index;
    };

    static CFactory& Get();
    CFactory(const CFactory&) = delete;
    CFactory& operator=(const CFactory&) = delete;

    int Init();
    void Dispose();
    // Terminates and initialises again: the device list is scanned anew.
    // Every stream must be gone before.
    int ReInit();
    bool IsInitialised() const { return m_initialised; }

    Iterator Begin() const { return Iterator(0); }
    Iterator End() const { return Iterator(-1); }

    // Null on failure, with the stream's result kept as the last error.
    CStreamDuplex* Open(const CStreamDuplexSpec& spec);
    int IsSupported(const CStreamDuplexSpec& spec) const;
    int GetLastError() const { return gErr; }
    wxString GetLastErrorString() const;

    CStreamDuplex* OpenRegistry();
    void OpenRegistry(std::vector<CStreamDuplex*>& streams);

private:
    CFactory();
    ~CFactory();

    static int gErr;
    // Kept apart from gErr: a failed Open must not stop termination or rescans.
    bool m_initialised = false;
};

} // namespace Quarn::Audio
