#include "Src/Main/MainShell.h"

#include "Src/Main/MainFrame.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"
#include "app/core/AppShell.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "resources/catalogue/Layouts.h"

#include <wx/module.h>
#include <wx/xrc/xmlres.h>

namespace {

class CMainShell : public IAppShell {
public:
    void RegisterLayouts() override {
        resXML_Init();
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
    }
    // The skin owns itself and goes at program exit.
    void CreateSkin() override { new CSkin; }
    CMainFrameBase* CreateMainFrame() override { return new CMainFrame(nullptr); }
};

// The sound library outlives the main frame, but its job thread must end while the toolkit
// it logs through is still there.
class CSoundLibraryModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { Quarn::SoundLibrary::CSoundLibrary::S_Destroy(); }

private:
    wxDECLARE_DYNAMIC_CLASS(CSoundLibraryModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(CSoundLibraryModule, wxModule);

} // namespace

IAppShell& MainShell() {
    static CMainShell s_shell;
    return s_shell;
}
