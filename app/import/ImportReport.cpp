/*
 * Gathers what an import has to tell and shows it in one box. The first report constructed becomes
 * the open one, through a pointer shared by the whole program; one constructed meanwhile stays
 * passive, and its Say does nothing. Messages collect in three lists without repeats, while
 * inactive samples are found by comparing the project's stroke ids at the start with those present
 * when Say runs. Say builds the text from these parts, empties the report and then opens the box.
 */
#include "app/import/ImportReport.h"

#include "app/core/DialogService.h"
#include "app/import/ImportTypes.h"
#include "app/project/EditorLimits.h"
#include "app/project/Project.h"

#include <wx/defs.h>

#include <algorithm>

namespace {

// Set and cleared only by the report that opened, without a lock.
CImportReport* g_openReport = nullptr;

// A long list names this many of its entries; a box taller than the screen would hide its button.
constexpr size_t kListedEntries = 10;

// The entries one to a line, the ones beyond the listed counted on the last line.
wxString ListOf(const std::vector<wxString>& entries, const char* more) {
    // Every line ends in a newline, the last too; callers append to it or remove it. With 12
    // entries, ten are listed and "and 2 more files." follows.
    wxString text;
    for (size_t i = 0; i < std::min(entries.size(), kListedEntries); ++i)
        text += entries[i] + "\n";
    if (entries.size() > kListedEntries)
        text +=
            wxString::Format("and %d more %s.\n", static_cast<int>(entries.size() - kListedEntries), more);
    return text;
}

// Puts a blank line between parts but none before the first, and skips empty parts, so callers
// need not test them.
void AppendPart(wxString& text, const wxString& part) {
    if (part.empty())
        return;
    if (!text.empty())
        text += "\n\n";
    text += part;
}

// Applies f to every stroke of the project.
template <class F> void ForEachStroke(const Project::CProject& project, F&& f) {
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke)
            f(**stroke);
}

// A null project gives an empty set.
std::set<int32_t> StrokeIds(const Project::CProject* project) {
    std::set<int32_t> ids;
    if (project)
        ForEachStroke(*project, [&ids](const Project::CStroke& stroke) { ids.insert(stroke.GetId()); });
    return ids;
}

} // namespace

CImportReport::CImportReport(const Project::CProject* project)
    : m_opened(g_openReport == nullptr), m_project(project) {
    // A joining report takes no ids and leaves the pointer alone, so messages keep going to the
    // outer report.
    if (!m_opened)
        return;
    g_openReport = this;
    m_strokesBefore = StrokeIds(m_project);
}

CImportReport::~CImportReport() {
    // Without this test the end of an inner import would close the report of the outer one.
    if (m_opened)
        g_openReport = nullptr;
}

CImportReport* CImportReport::S_Open() {
    return g_openReport;
}

// Refusals with equal caption and reason become one entry that lists their headlines, in order of
// arrival. The same headline again adds nothing, so a file refused twice for one reason is named
// once.
void CImportReport::Refuse(const wxString& caption, const wxString& headline, const wxString& reason) {
    const auto same = std::find_if(m_refusals.begin(), m_refusals.end(), [&](const SRefusal& refusal) {
        return refusal.caption == caption && refusal.reason == reason;
    });
    if (same == m_refusals.end())
        m_refusals.push_back({caption, reason, {headline}});
    else if (std::find(same->headlines.begin(), same->headlines.end(), headline) == same->headlines.end())
        same->headlines.push_back(headline);
}

void CImportReport::Cut(const wxString& path, double seconds) {
    // Repeats are recognised by the finished text, so 30.01 s and 30.04 s of one path both read
    // "30.0 s long" and make one entry.
    const wxString entry = wxString::Format("%s, %.1f s long", path, seconds);
    if (std::find(m_cuts.begin(), m_cuts.end(), entry) == m_cuts.end())
        m_cuts.push_back(entry);
}

void CImportReport::Short(const wxString& path, double heldSeconds, double statedSeconds) {
    const wxString entry =
        wxString::Format("%s holds %.2f s of the %.2f s its header gives", path, heldSeconds, statedSeconds);
    if (std::find(m_short.begin(), m_short.end(), entry) == m_short.end())
        m_short.push_back(entry);
}

wxString CImportReport::RefusalsText() const {
    wxString text;
    // The list ends in a newline, which puts the shared reason on a line of its own below the file
    // names.
    for (const SRefusal& refusal : m_refusals)
        AppendPart(text, ListOf(refusal.headlines, "files") + refusal.reason);
    return text;
}

wxString CImportReport::CutsText() const {
    if (m_cuts.empty())
        return wxString();
    const wxString takes = m_cuts.size() == 1
                               ? wxString("1 take was")
                               : wxString::Format("%d takes were", static_cast<int>(m_cuts.size()));
    wxString list = ListOf(m_cuts, "takes");
    // Nothing follows the list within this part, so its last newline goes; AppendPart sets the
    // distance to the next part. The list cannot be empty here.
    list.RemoveLast();
    return wxString::Format("%s cut to the instrument's limit of %d s:\n", takes,
                            static_cast<int>(kMaxStrokeSeconds)) +
           list;
}

wxString CImportReport::ShortText() const {
    if (m_short.empty())
        return wxString();
    return ListOf(m_short, "files") + (m_short.size() == 1
                                           ? "The file was cut short: it is imported as far as it goes."
                                           : "The files were cut short: each is imported as far as it goes.");
}

// An added stroke is one whose id was not there before, so earlier strokes never count, even if
// the import made them inactive.
wxString CImportReport::InactiveText() const {
    if (!m_project)
        return wxString();
    int added = 0;
    int inactive = 0;
    ForEachStroke(*m_project, [&](const Project::CStroke& stroke) {
        if (m_strokesBefore.count(stroke.GetId()))
            return;
        ++added;
        inactive += stroke.Get(Project::EParamStroke::m_isEnabled).ToBool() ? 0 : 1;
    });
    if (inactive == 0)
        return wxString();
    // One stroke added and inactive gives "The sample added is", 3 of 3 "The 3 samples added are",
    // and 1 of 3 "1 of the 3 samples added is". Since inactive is not 0 here, added is at least 1.
    const wxString which = added == 1          ? wxString("The sample added is")
                           : inactive == added ? wxString::Format("The %d samples added are", added)
                                               : wxString::Format("%d of the %d samples added %s", inactive,
                                                                  added, inactive == 1 ? "is" : "are");
    return wxString::Format(
        "%s inactive: a zone sends one sample to the instrument, the one whose dot is set "
        "on its Sample tab; a zone holds up to %d samples to choose from.",
        which, Project::Limits::MaxStrokesPerZone());
}

// Only the report that opened speaks; what joined reports led to is in its lists already.
void CImportReport::Say(wxWindow* parent) {
    if (!m_opened)
        return;
    wxString text = RefusalsText();
    AppendPart(text, CutsText());
    AppendPart(text, ShortText());
    AppendPart(text, InactiveText());
    // Taken after InactiveText has used the old ids, so a second Say does not count the same
    // strokes again.
    m_strokesBefore = StrokeIds(m_project);
    wxString caption = "Import summary";
    long style = wxOK | wxICON_INFORMATION;
    if (!m_refusals.empty()) {
        // Refusals of one kind lend the box their caption; mixed kinds get a general one. This has
        // to be settled before the list is cleared below.
        const bool oneKind =
            std::all_of(m_refusals.begin(), m_refusals.end(), [this](const SRefusal& refusal) {
                return refusal.caption == m_refusals.front().caption;
            });
        caption = oneKind ? m_refusals.front().caption : wxString("Audio files not imported");
        style = wxOK | wxICON_ERROR;
    }
    // Emptied before the box opens, so a message that arrives while it is shown is kept for the
    // next Say.
    m_refusals.clear();
    m_cuts.clear();
    m_short.clear();
    if (text.empty())
        return;
    Quarn::AppLoops().Dialogs(parent).MessageBox(text, caption, style).value_or(Quarn::SafeAnswer(style));
}
