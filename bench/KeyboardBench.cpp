// The keyboard map's two costs that a user meets on every mouse move: one full
// repaint of the keyboard (F0..C8 in a 1920-pixel panel, one zone per key, a
// focused zone of 16 takes) into a memory device context, and one step of a
// drag-and-drop preview (the validity test and the preview, each on a copy of
// a project of one zone per key with 16 strokes each). Needs a display.
#include "app/controls/skin/Skin.h"
#include "app/kbd/Engine.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Settings.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <memory>

namespace {

constexpr int kPanelWidth = 1920;

// A project of one zone per key of the keyboard; the zone at C4 holds 16
// takes, the others the given count. C4 is focused alone.
class CKeyboardProject : public Project::IProjectOwner {
public:
    explicit CKeyboardProject(int takesPerZone) {
        const int media = m_project.Media_Add(Project::CMediaFile("/tmp/bench.wav", 48000));
        for (int key = 17; key <= 108; ++key) {
            for (int take = 0; take < (key == 60 ? 16 : takesPerZone); ++take) {
                Project::CStroke stroke;
                stroke.Set(Project::EParamStroke::m_fileID, Project::SValue(media));
                stroke.SetDirect(Project::EParamStroke::m_start, Project::SValue(100.0 * take));
                m_project.Stroke_AddX(key, stroke, Project::CProject::kNonExclusive);
            }
        }
        m_project.Focus_SetNote(60, Project::EMultiSel::kSingle);
        wxTheApp->ProcessPendingEvents();
        S_Register(this);
        Kbd::CEngine::S_Init(m_view);
        Kbd::CEngine::S_Get()->RebuildKeyVector(m_project);
        Kbd::CEngine::S_Get()->SetKeyFocused(60);
    }
    CKeyboardProject(const CKeyboardProject&) = delete;
    CKeyboardProject& operator=(const CKeyboardProject&) = delete;
    ~CKeyboardProject() override {
        Kbd::CEngine::S_Destroy();
        S_Register(nullptr);
    }

    Project::CProject* GetProject() override { return &m_project; }
    void SetProject(const Project::CProject&) override {}

private:
    Project::CProject m_project{"bench"};
    wxEvtHandler m_view;
};

// One full repaint: as it is (the key bed copied from its last picture), with a
// hovered key that changes (only the changed keys painted again into the bed),
// or with a panel height that changes (the whole bed painted anew).
void BM_KeyboardRepaint(benchmark::State& state) {
    const bool keyChanges = state.range(0) == 1;
    const bool heightChanges = state.range(0) == 2;
    const CKeyboardProject project(1);
    Kbd::CKeyboardPanelBase panel(*Kbd::CEngine::S_Get());
    Kbd::SSize size;
    wxSize panelSize;
    // The left origin settles on the second layout.
    for (int i = 0; i < 2; ++i) {
        panel.GetPainter().CalcPanelSize(wxSize(kPanelWidth, 0), 1080, &size, &panelSize);
        panel.SetKbdSize(size);
    }
    wxBitmap bitmap(panelSize.x, panelSize.y);
    wxMemoryDC dc(bitmap);
    int hover = 40;
    int repaint = 0;
    for (auto _ : state) {
        if (keyChanges)
            panel.Visualize_SetHoverKey(hover = hover == 40 ? 41 : 40);
        panel.Paint(dc, panelSize.x, panelSize.y - (heightChanges && ++repaint % 2 ? 1 : 0));
    }
    state.counters["zones"] = static_cast<double>(Kbd::CEngine::S_Get()->GetVisualState().GetZones().size());
    state.SetLabel(keyChanges      ? "a key changes each time"
                   : heightChanges ? "the height changes each time"
                                   : "");
}
BENCHMARK(BM_KeyboardRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DragPreviewStep(benchmark::State& state) {
    CKeyboardProject project(16);
    state.counters["strokes"] = project.GetProject()->Stroke_GetCnt();
    Kbd::CEngine& engine = *Kbd::CEngine::S_Get();
    int key = 61;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.DnD_IsValid(Kbd::kActionMove, Kbd::kEntityZoneHeader, key));
        engine.DnD_Effect(Kbd::kActionMove, Kbd::kEntityZoneHeader, key, true);
        key = key == 61 ? 62 : 61;
    }
}
BENCHMARK(BM_DragPreviewStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    new CSkin;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CSettings::Destroy();
    wxEntryCleanup();
    return 0;
}
