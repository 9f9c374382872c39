#pragma once

#include <wx/string.h>

#include <cstdint>
#include <set>
#include <vector>

class wxWindow;

namespace Project {
class CProject;
}

// What one import has to tell as it ends, said once, in one box: the files it refused, each
// with its reason (the files of one reason listed together above it), the takes it cut to the
// instrument's limit by file and length, the files that hold less than their header gives, and how many of
// the samples it added are inactive, since a zone sends only one of its samples to the instrument. While a
// report is open the importers' messages (ImportMessages) go to it, and an import started inside another
// import's report joins that report. Main thread only.
class CImportReport {
public:
    // Opens the report of an import into the project (null: no samples are counted), or joins
    // the one open.
    explicit CImportReport(const Project::CProject* project);
    ~CImportReport();
    CImportReport(const CImportReport&) = delete;
    CImportReport& operator=(const CImportReport&) = delete;

    // The report the importers' messages go to, or null.
    static CImportReport* S_Open();

    // A file the import did not take: the caption of its kind, the line that names the file and why.
    void Refuse(const wxString& caption, const wxString& headline, const wxString& reason);
    // A take of the path that lasted the seconds, cut to the instrument's limit.
    void Cut(const wxString& path, double seconds);
    // A file that holds fewer seconds than its header gives: cut short, taken as far as it goes.
    void Short(const wxString& path, double heldSeconds, double statedSeconds);

    // Shows what the report holds in one box over the parent, when this object opened the report
    // and it holds something. The report is empty afterwards.
    void Say(wxWindow* parent = nullptr);

private:
    struct SRefusal {
        wxString caption, reason;
        std::vector<wxString> headlines;
    };

    wxString RefusalsText() const;
    wxString CutsText() const;
    wxString ShortText() const;
    wxString InactiveText() const;

    bool m_opened;
    const Project::CProject* m_project;
    std::set<int32_t> m_strokesBefore;
    std::vector<SRefusal> m_refusals;
    std::vector<wxString> m_cuts;
    std::vector<wxString> m_short;
};
