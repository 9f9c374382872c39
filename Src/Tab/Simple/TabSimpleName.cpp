// The simple page's sample name field.

#include "Src/Tab/Simple/SampleNameField.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/controls/TextCtrl.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "lib/widget/StaticText.h"

#include <wx/sizer.h>

using namespace TabSimple;

// Takes each edit of the name field through two gates before the project sees it: a refused name
// shows its reason and stops there, then the formatter's result is shown in the same label. What
// gets stored is the formatter's display text, not the raw typing.
void CTabSimple::OnTextSampleName(wxCommandEvent&) {
    const wxString typed = m_name->GetValue();
    if (const wxString reason = S_RefusedNameReason(typed); !reason.empty()) {
        m_textInstrInfo->SetLabel(reason);
        if (!m_textInstrInfo->IsShown()) {
            m_textInstrInfo->Show();
            m_textInstrInfo->GetContainingSizer()->Layout();
        }
        return;
    }
    NameMonitor::SName name;
    name.m_main = typed;
    NameMonitor::SDisplay display;
    const NameMonitor::EResult result =
        NameMonitor::FormatName(NameMonitor::kProductOLED, name, &display, nullptr);
    S_HandleNameMonitorResult(result, *m_textInstrInfo);
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    // The label already carries the result by now; a result of kResultTruncated or above leaves
    // the project's previous name in place.
    if (!project || result >= NameMonitor::kResultTruncated) {
        return;
    }
    Project::CScopedAccess access(*project);
    project->Set(Project::EParamGlobal::m_name, Project::SValue(display.m_text));
}
