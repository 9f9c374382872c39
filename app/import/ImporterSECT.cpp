/*
 * Turns the stroke records embedded in a WAV file into project strokes. ImportFile checks the file
 * first as a RIFF form and then as audio of an accepted format, and collects the records, all
 * before it changes the project. It then registers the media file or reuses its entry, may clear
 * the strokes made from it earlier, and lets FillStroke fill one stroke per record before adding
 * it.
 */
#include "app/import/ImporterSECT.h"

#include "app/audiofile/AudioFile.h"
#include "app/import/ImportMessages.h"
#include "app/import/ImporterAudio.h"
#include "app/import/SectChunk.h"
#include "app/project/EditorLimits.h"
#include "app/project/Project.h"
#include "app/project/ScopedStrokeEdit.h"
#include "lib/foundation/riff/Parser.h"

#include <algorithm>

namespace {

using Project::EParamStroke;
using Project::SValue;

// Pre-roll before each record's start, seconds.
constexpr double kPreRoll = 0.05;

void FillStroke(Project::CProject& project, Project::CStroke& stroke, const SectChunk::SChunk& chunk,
                const SectChunk::SRecord& record, int32_t mediaId, Project::EStrokeType type, double rate) {
    Project::CScopedStrokeEdit edit(project, stroke);
    edit.Set(EParamStroke::m_isEnabled, SValue(true));
    edit.Set(EParamStroke::m_fileID, SValue(mediaId));
    edit.Set(EParamStroke::m_strokeType, SValue(static_cast<int32_t>(type)));
    // Positions are in frames, so the pre-roll is scaled by the rate: 2205 frames at 44100 Hz. A
    // record starting at frame 1000 would begin before the file and is held at 0.
    edit.Set(EParamStroke::m_begin, SValue(std::max(0.0, record.start - kPreRoll * rate)));
    edit.Set(EParamStroke::m_start, SValue(static_cast<double>(record.start)));
    edit.Set(EParamStroke::m_stop, SValue(static_cast<double>(record.end)));
    edit.Set(EParamStroke::m_end, SValue(static_cast<double>(record.end)));
    edit.Set(EParamStroke::m_loopEnabled, SValue(record.loop));
    if (!record.loop) {
        // The markers keep the start before the loop start: without a loop of
        // its own the stroke gets the loop the project gives strokes added
        // without one (the last quarter of the sound), else its start would be
        // pulled back to frame 0.
        const double quarter = (static_cast<double>(record.end) - record.start) * 0.25;
        // For start 10000 and end 50000 the quarter is 10000, so the loop runs from 40000 to the
        // end.
        edit.Set(EParamStroke::m_loopStart, SValue(record.end - quarter));
        edit.Set(EParamStroke::m_loopLengthLong, SValue(quarter));
    } else {
        const double length = static_cast<double>(record.loopEnd) - record.loopStart;
        edit.Set(EParamStroke::m_loopStart, SValue(static_cast<double>(record.loopStart)));
        edit.Set(EParamStroke::m_loopLengthLong, SValue(length));
        // The record holds where the crossfade starts, the stroke how long it is: loop end 9000
        // and crossfade start 8500 give 500. A loop without length gets 0, because SectChunk does
        // not check its crossfade start.
        edit.Set(EParamStroke::m_loopXFadeLengthLong,
                 SValue(length > 0 ? static_cast<double>(record.loopEnd) - record.crossfadeStart : 0.0));
        edit.Set(EParamStroke::m_loopDecay,
                 SValue((static_cast<double>(chunk.decayA) + chunk.decayB) * 0.5 / rate));
    }
    // The division needs a full scale above zero; SectChunk::Parse returns no records for a chunk
    // without one.
    edit.Set(EParamStroke::m_strength,
             SValue(Project::StrengthOfLevel(static_cast<double>(record.level) / chunk.fullScale)));
}

} // namespace

EImportResult CImporterSECT::ImportFile(const wxString& path, Project::CProject* project) {
    int key = 0;
    Project::EStrokeType type = Project::EStrokeType::kType0;
    GetNoteAndType(path, key, type);

    Quarn::RIFF::TplFile<Quarn::RIFF::CForm> riff(path);
    Quarn::RIFF::CForm* root = riff.GetRoot();
    if (!root || !root->IsHeaderComplete() || root->GetChunkId() != Quarn::RIFF::CChunk::kIdRIFF) {
        ImportMessages::UnableToOpen(path);
        return kImportParseError;
    }
    unsigned rate = 0;
    int32_t frames = 0;
    {
        // The format check of the audio importer: a rate it refuses would not fit the media file.
        CAudioFile wave(path);
        if (CImporterAudio::CheckFormat(wave) != kImportSuccess)
            return kImportUnableToAccessFile;
        rate = wave.GetSampleRate();
        frames = wave.GetFrameCnt();
    }
    const std::vector<SectChunk::SChunk> chunks = SectChunk::ReadAll(*root, frames);
    // Counted before the project changes, because the usable records decide whether older strokes
    // may be removed.
    size_t usable = 0;
    int dropped = 0;
    for (const SectChunk::SChunk& chunk : chunks) {
        usable += chunk.records.size();
        dropped += chunk.dropped;
    }

    int32_t mediaId = -1;
    if (const Project::CMediaFile* media = project->Media_GetFromName(path)) {
        mediaId = media->GetId();
        // The strokes of an earlier import go only when this one brings new ones.
        if (usable > 0 && m_settings.m_method != EImportMethod::MediaOnly)
            project->Stroke_RemoveBasedOnAudioFile(mediaId, Project::CProject::kFocusNone);
    } else {
        mediaId = project->Media_Add(Project::CMediaFile(path, static_cast<int32_t>(rate)));
    }
    if (m_settings.m_method == EImportMethod::MediaOnly)
        return kImportSuccess;

    CImportOutcome outcome;
    if (dropped > 0) {
        SetLabel("WARNING: SECT-data seems corrupt");
        outcome.Add(kImportParseError);
    }
    // Stroke_Add reports a refusal only as -1, so the key range tells the cases apart: a key off
    // the keyboard is an invalid zone, one on it a duplicate.
    const bool onKeyboard = key >= Project::Limits::KbdLoNote() && key <= Project::Limits::KbdHiNote();
    SetProgress(0);
    for (const SectChunk::SChunk& chunk : chunks) {
        const float count = static_cast<float>(chunk.records.size());
        for (size_t i = 0; i < chunk.records.size(); ++i) {
            Project::CStroke stroke;
            FillStroke(*project, stroke, chunk, chunk.records[i], mediaId, type, rate);
            if (project->Stroke_Add(key, stroke, Project::CProject::kExclusive) == -1)
                outcome.Add(onKeyboard ? kImportDuplicateZone : kImportInvalidZone);
            // The percentage runs per chunk: index 50 of 200 records shows 25. An empty chunk
            // never gets to this division.
            SetProgress(static_cast<int>(static_cast<float>(i) / count * 100.0f));
        }
    }
    SetProgress(100);
    return outcome.Get();
}
