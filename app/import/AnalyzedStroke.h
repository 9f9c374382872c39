#pragma once

#include <wx/string.h>

#include <cstdint>

// One region of an audio file found by analysis, or one stroke planned for
// import. Positions are frames of the file: where the stroke's audio begins
// (pre-roll included), where its sound starts and stops, and where its audio ends.
class CAnalyzedStroke {
public:
    double GetBegin() const { return m_begin; }
    void SetBegin(double v) { m_begin = v; }
    double GetStart() const { return m_start; }
    void SetStart(double v) { m_start = v; }
    double GetStop() const { return m_stop; }
    void SetStop(double v) { m_stop = v; }
    double GetEnd() const { return m_end; }
    void SetEnd(double v) { m_end = v; }
    // The quietest block level between this region's release and the next onset.
    int64_t GetMin() const { return m_min; }
    void SetMin(int64_t v) { m_min = v; }
    const wxString& GetFileName() const { return m_fileName; }
    void SetFileName(const wxString& v) { m_fileName = v; }

    // Quality: pitch quality 0 to 1, 2.0 for a key from the file name or an
    // interval, 1.0 for a key moved to a free zone, 0.0 for a raised key.
    void SetNote(int key, float quality) {
        m_note = key;
        m_quality = quality;
        m_noteDetected = true;
    }
    int GetNote() const { return m_note; }
    float GetQuality() const { return m_quality; }
    bool IsNoteDetected() const { return m_noteDetected; }

    bool IsPdFail() const { return m_pdFail; }
    void SetPdFail(bool v) { m_pdFail = v; }
    bool IsMultiFile() const { return m_multiFile; }
    void SetMultiFile(bool v) { m_multiFile = v; }
    bool IsCollision() const { return m_collision; }
    void SetCollision(bool v) { m_collision = v; }

    // A greater quality comes first.
    static bool S_Greater(const CAnalyzedStroke& a, const CAnalyzedStroke& b) {
        return a.m_quality > b.m_quality;
    }
    static bool S_NoteLower(const CAnalyzedStroke& a, const CAnalyzedStroke& b) {
        return a.m_note < b.m_note;
    }

private:
    double m_begin = 0.0;
    double m_start = 0.0;
    double m_stop = 0.0;
    double m_end = 0.0;
    int64_t m_min = 0;
    wxString m_fileName;
    int m_note = -1;
    float m_quality = 0.0f;
    bool m_noteDetected = false;
    bool m_pdFail = false;
    bool m_multiFile = false;
    bool m_collision = false;
};
