/*
 * Converts sample files by decoding each into attributes and strokes and encoding those into the
 * target file. In CTranscode, TranscodeAsync starts the decode, OnDecodeCompleted starts the
 * encode and OnEncodeCompleted reports the end. CTranscodeMulti listens to one such object at a
 * time and takes its inputs in order, with m_count as the index of the current file. Each file's
 * end is handled from a timer, which starts the next file or ends the batch. The first start
 * answers a failure by its return value; failures after that reach the listener.
 */
#include "lib/codec/transcode/Transcode.h"

#include "lib/foundation/filesystem/FileExtension.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

#include <algorithm>

namespace Quarn::Transcode {

using namespace Codec::Util;

namespace {

// Generations 1 and 2 share an extension; the default covers generation 3 and also kFormatNone.
wxString TargetExtension(const Codec::SCodec& codec) {
    switch (codec.m_format) {
    case Dufa::VeskSmp::kFormat1:
    case Dufa::VeskSmp::kFormat2:
        return FileSystem::FileExtension_kVSMP.GetString();
    case Dufa::VeskSmp::kFormat4:
        return FileSystem::FileExtension_kVSMP4.GetString();
    default:
        return FileSystem::FileExtension_kVSMP3.GetString();
    }
}

// A path not yet in the list: two inputs of the same name get "name (2)" and so on, so no output is
// written over another one of the same batch.
wxString UniqueOutput(const wxArrayString& taken, const wxString& folder, const wxString& name,
                      const wxString& extension) {
    const wxString separator(FileSystem::GetPathSeparator());
    wxString path = folder + separator + name + "." + extension;
    // The caller must add each answer to the list before asking for the next, or two equal names
    // would get the same path.
    for (int n = 2; taken.Index(path) != wxNOT_FOUND; ++n)
        path = folder + separator + wxString::Format("%s (%d).", name, n) + extension;
    return path;
}

} // namespace

CTranscode::CTranscode(const STranscodeAttributesFile& request, ITranscode& listener)
    : m_request(request), m_listener(listener) {}

CTranscode::~CTranscode() {
    // The jobs first: a running decode fills the strokes and the attributes.
    m_encode.reset();
    m_decode.reset();
}

wxString CTranscode::S_GetErrorText(ITranscode::EResult result, const wxString& jobText) {
    switch (result) {
    case ITranscode::kSuccess:
        return "Success";
    case ITranscode::kFileError:
        return "File error";
    case ITranscode::kDecodeError:
        return "Decode error: " + jobText;
    case ITranscode::kEncodeError:
        return "Encode error: " + jobText;
    case ITranscode::kBusy:
        return "Busy";
    default:
        return "Unknown error";
    }
}

ITranscode::EResult CTranscode::TranscodeAsync() {
    m_details.m_producedBytes = 0;
    m_details.m_consumedBytes = 0;
    return DecodeAsync();
}

ITranscode::EResult CTranscode::DecodeAsync() {
    m_decode = std::make_unique<CDecodeBundle>(m_request.m_sourcePath, *this);
    const EResult result = m_decode->DecodeAsync(m_attributes.get(), *m_strokes);
    // Taken before the result is tested, so m_srcCodec is also set when the decode fails to start.
    m_srcCodec = m_decode->GetCodec();
    if (result == kResultSuccess)
        return ITranscode::kSuccess;
    // A worker that failed to start still ends the run through its receiver; that second report is not
    // passed on.
    m_decodeStartFailed = true;
    m_errorText = CDecodeMultiThreaded::GetErrorText(result);
    return ITranscode::kDecodeError;
}

ITranscode::EResult CTranscode::EncodeAsync() {
    // The origin has to be in the attributes before the encoder is given them.
    m_attributes->AddCommon().SetTranscodeInfo(m_request.m_origin);
    m_encode = std::make_unique<CEncodeBundle>(m_request.m_target, m_request.m_targetPath, *this, *this);
    const EResult result = m_encode->EncodeAsync(m_attributes, m_strokes);
    if (result == kResultSuccess)
        return ITranscode::kSuccess;
    m_errorText = CEncodeMultiThreaded::GetErrorText(result);
    return ITranscode::kEncodeError;
}

void CTranscode::OnDecodeCompleted(EResult result) {
    if (m_decodeStartFailed)
        return;
    if (result != kResultSuccess) {
        m_errorText = CDecodeMultiThreaded::GetErrorText(result);
        m_listener.OnTranscodeCompleted(ITranscode::kDecodeError, m_details);
        return;
    }
    // When the encode starts, nothing is reported here: OnEncodeCompleted does that. When it does
    // not, no encode will finish, so the failure is passed on at once, with the text EncodeAsync
    // has set.
    if (EncodeAsync() != ITranscode::kSuccess)
        m_listener.OnTranscodeCompleted(ITranscode::kEncodeError, m_details);
}

void CTranscode::OnEncodeCompleted(EResult result) {
    // Fetched before the result is tested, so a failed encode is reported with its details too.
    m_encode->GetDetails(m_details);
    if (result != kResultSuccess) {
        m_errorText = CEncodeMultiThreaded::GetErrorText(result);
        m_listener.OnTranscodeCompleted(ITranscode::kEncodeError, m_details);
        return;
    }
    m_listener.OnTranscodeCompleted(ITranscode::kSuccess, m_details);
}

CTranscodeMulti::CTranscodeMulti(ITranscode& listener, const STranscodeInfo& request,
                                 const wxArrayString& inputs, EOutput output)
    : m_timer(std::make_unique<Delegate::CDelayed<void()>>(this, &CTranscodeMulti::HandleTranscodeCompleted)),
      m_listener(listener), m_request(request), m_output(output), m_inputs(inputs),
      m_tempFolder(std::make_unique<FileSystem::CTempFolder>(FileSystem::CTempFolder::ELifeSpan_App)) {}

CTranscodeMulti::~CTranscodeMulti() {
    // A pending timer would otherwise call HandleTranscodeCompleted on a destroyed object.
    m_timer->Stop();
}

// Gives each file an equal share of the batch and adds the current file's part of it. With 1 of 3
// finished and the next at 50 percent, 33 + 16.67 is cut to 49. An empty batch counts as complete.
unsigned CTranscodeMulti::S_GetBatchPercent(unsigned finished, unsigned total, unsigned percent) {
    if (total == 0)
        return 100;
    const unsigned whole = finished * 100 / total;
    const float share = 100.0f / static_cast<float>(total);
    return static_cast<unsigned>(static_cast<float>(whole) + share * static_cast<float>(percent) / 100.0f);
}

wxString CTranscodeMulti::GetErrorText(EResult result) const {
    // Without a current transcoder there is no job text, so "Unknown" stands in for it in decode
    // and encode errors.
    return m_current ? m_current->GetErrorText(result) : CTranscode::S_GetErrorText(result, "Unknown");
}

ITranscode::EResult CTranscodeMulti::NameOutputs() {
    const wxString extension = TargetExtension(m_request.m_target);
    // Outputs named before a folder failure stay; a later start names only those still missing.
    for (size_t i = m_outputs.size(); i < m_inputs.size(); ++i) {
        wxString folder;
        wxString name;
        wxFileName::SplitPath(m_inputs[i], &folder, &name, nullptr);
        if (m_output == kOutputTempFolder) {
            folder = m_tempFolder->GetDir();
        } else {
            folder = folder + FileSystem::GetPathSeparator() + extension;
            if (!FileSystem::Fix_CreateDir(folder)) {
                // The listener gets the text here because no CTranscode exists yet for this start
                // that could supply one.
                OnTranscodeError(kFileError, "Unable to create folder '" + folder + "'");
                return kFileError;
            }
        }
        m_outputs.Add(UniqueOutput(m_outputs, folder, name, extension));
    }
    return kSuccess;
}

ITranscode::EResult CTranscodeMulti::TranscodeAsync() {
    if (m_busy)
        return kBusy;
    // Each input is named once; a later call goes on with the file that failed.
    if (const EResult result = NameOutputs(); result != kSuccess)
        return result;
    if (m_count >= m_inputs.size()) {
        // Nothing (more) to transcode: the end is reported from the main loop like any file's.
        m_busy = true;
        // Clears the result of an earlier run, which the timer handler would otherwise read.
        m_result = kSuccess;
        m_timer->StartOnce(1);
        return kSuccess;
    }
    return TranscodeNextAsync();
}

ITranscode::EResult CTranscodeMulti::TranscodeNextAsync() {
    const STranscodeAttributesFile file{m_request.m_origin, m_request.m_target, m_inputs[m_count],
                                        m_outputs[m_count]};
    // On a retry this replaces the failed transcoder that was kept for its error text.
    m_current = std::make_unique<CTranscode>(file, *this);
    const EResult result = m_current->TranscodeAsync();
    // Set only after a successful start, so a file that could not start leaves the batch free for
    // another call.
    if (result == kSuccess)
        m_busy = true;
    return result;
}

// Stores the outcome and returns, because the caller is m_current itself: handling it here would
// destroy that object while its own method is still running.
void CTranscodeMulti::OnTranscodeCompleted(EResult result, const Codec::Util::SDetails& details) {
    m_result = result;
    m_details = details;
    m_timer->StartOnce(1);
}

void CTranscodeMulti::HandleTranscodeCompleted() {
    // Cleared before any listener call, so a listener that starts the batch again from its
    // callback is not answered kBusy. After a failure m_count stays, and the same input is tried
    // again.
    m_busy = false;
    if (m_result != kSuccess) {
        // The failing transcoder stays current, so that its error text can be asked for.
        m_listener.OnTranscodeCompleted(m_result, m_details);
        return;
    }
    const auto total = static_cast<unsigned>(m_inputs.size());
    // False for an empty batch or one already at its end, where the timer was started without a
    // file; counting then would move m_count past the inputs.
    if (m_count < total) {
        ++m_count;
        m_current.reset();
    }
    m_listener.OnTranscodeProgress(S_GetBatchPercent(m_count, total, 0));
    if (m_count >= total) {
        m_listener.OnTranscodeCompleted(kSuccess, m_details);
        return;
    }
    // No caller waits for a return value here, so a failed start goes to the listener. On success
    // TranscodeNextAsync sets m_busy again.
    if (const EResult result = TranscodeNextAsync(); result != kSuccess)
        m_listener.OnTranscodeCompleted(result, m_details);
}

// Turns the current file's percentage into the batch's; m_count is the number of files finished
// before it.
void CTranscodeMulti::OnTranscodeProgress(unsigned percent) {
    m_listener.OnTranscodeProgress(
        S_GetBatchPercent(m_count, static_cast<unsigned>(m_inputs.size()), percent));
}

void CTranscodeMulti::OnTranscodeError(EResult result, const wxString& text) {
    m_listener.OnTranscodeError(result, text);
}

void CTranscodeMulti::OnDone(EResult result, const Codec::Util::SDetails& details) {
    m_listener.OnTranscodeCompleted(result, details);
}

wxString TraceQueue(const wxArrayString& paths, unsigned index) {
    wxString text;
    for (size_t i = 0; i < paths.size(); ++i) {
        const wxString name = wxFileName(paths[i]).GetName();
        text += i == index ? "==" + name + "==" : name;
        text += ", ";
    }
    // Searches from the end, so it finds the separator after the last name and not a comma within
    // a name. An empty list has no comma and gives an empty text.
    const int lastComma = text.Find(',', true);
    return lastComma == wxNOT_FOUND ? text : text.Left(static_cast<size_t>(lastComma));
}

} // namespace Quarn::Transcode
