/*
 * Brings the audio library up and down through one process-wide object, walks its devices and
 * turns stored stream descriptions into open streams. Init's result and that of a failed Open stay
 * in gErr, which GetLastErrorString turns into text, while IsSupported only returns its answer.
 * The registry variants read the stored list, drop what the library refuses and hand the rest to
 * Open; the streams belong to the caller.
 */
#include "app/audio/PortAudioFactory.h"

#include "app/audio/LibraryMessages.h"

namespace Quarn::Audio {

int CFactory::gErr = 0;

CFactory& CFactory::Get() {
    static CFactory factory;
    return factory;
}

CFactory::CFactory() {
    Init();
}

CFactory::~CFactory() {
    Dispose();
}

int CFactory::Init() {
    // The library counts initialisations, so the earlier one is ended first and one Pa_Terminate
    // in Dispose stays enough.
    if (m_initialised)
        Pa_Terminate();
    RouteLibraryMessagesToTrace();
    gErr = Pa_Initialize();
    m_initialised = gErr == paNoError;
    return gErr;
}

void CFactory::Dispose() {
    if (m_initialised)
        Pa_Terminate();
    m_initialised = false;
}

// Device indices and PaDeviceInfo pointers taken earlier, such as those in a CDeviceCap, do not
// survive this.
int CFactory::ReInit() {
    Dispose();
    return Init();
}

// With 3 devices the index runs 0, 1, 2 and then -1, which equals End().
CFactory::Iterator& CFactory::Iterator::operator++() {
    if (m_index != -1) {
        ++m_index;
        if (m_index >= Pa_GetDeviceCount())
            m_index = -1;
    }
    return *this;
}

CDeviceCap& CFactory::Iterator::operator*() const {
    static CDeviceCap shared(-1);
    shared = CDeviceCap(m_index);
    return shared;
}

CStreamDuplex* CFactory::Open(const CStreamDuplexSpec& spec) {
    try {
        return new CStreamDuplex(spec);
    } catch (...) {
        gErr = CStreamBase::S_GetLastError();
        return nullptr;
    }
}

int CFactory::IsSupported(const CStreamDuplexSpec& spec) const {
    const CStreamParameters& in = spec.GetParams(kInput);
    const CStreamParameters& out = spec.GetParams(kOutput);
    if (in.GetDeviceId() == -1 && out.GetDeviceId() == -1)
        return paNoError;
    return Pa_IsFormatSupported(in.GetDeviceId() != -1 ? &in.GetPaParams() : nullptr,
                                out.GetDeviceId() != -1 ? &out.GetPaParams() : nullptr, spec.GetSampleRate());
}

wxString CFactory::GetLastErrorString() const {
    return wxString::FromUTF8(Pa_GetErrorText(gErr));
}

CStreamDuplex* CFactory::OpenRegistry() {
    CStreamDuplexSpecList list;
    list.ConfigRead();
    CStreamDuplex* stream = nullptr;
    if (list.GetCount() > 0 && IsSupported(list.GetSpec(0)) == paNoError)
        stream = Open(list.GetSpec(0));
    list.Clear();
    return stream;
}

void CFactory::OpenRegistry(std::vector<CStreamDuplex*>& streams) {
    CStreamDuplexSpecList list;
    list.ConfigRead();
    // Old streams go first, since a device they still hold could refuse to be opened again.
    for (CStreamDuplex* stream : streams)
        delete stream;
    streams.clear();
    for (int i = 0; i < list.GetCount(); ++i) {
        // Refused specs leave no gap: if only the second of three is refused, streams[1] comes
        // from the third.
        if (IsSupported(list.GetSpec(i)) != paNoError)
            continue;
        if (CStreamDuplex* stream = Open(list.GetSpec(i)))
            streams.push_back(stream);
    }
}

} // namespace Quarn::Audio
