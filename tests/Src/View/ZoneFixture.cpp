/*
 * Fills the project under the view with zones cut from one generated tone, then works its keyboard
 * panel in two ways: Fire emits events straight through the engine, while the mouse helpers act
 * through the display server and so depend on window position and visibility. SetUp registers the
 * tone before adding zones, since AddZone cuts its takes from toneMedia. The helpers run the event
 * loop before returning, so a test can check the outcome at once. Zones are named by root key
 * throughout, and the readers translate between keys and ids.
 */
#include "tests/Src/View/ZoneFixture.h"

#include "app/kbd/Engine.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/project/Project.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ViewTest {

namespace {

using Project::EParamZone;

// A second of a 441 Hz tone, mono, 16 bits at 44.1 kHz.
std::string WriteTone(const std::string& folder) {
    std::string samples;
    // One cycle takes 100 frames, so 44100 / 100 gives 441 Hz; the factor 0.5 keeps the peak at
    // half of full scale.
    for (int i = 0; i < 44100; ++i) {
        const double v = 0.5 * std::sin(i * 2.0 * 3.14159265358979 / 100.0);
        // The step through int16_t keeps the two's complement bits of negative samples: -1 becomes
        // 0xFFFF and is written as FF FF.
        AudioFixtures::PutLE(samples, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))),
                             2);
    }
    const std::string path = folder + "/tone.wav";
    TestSupport::WriteFileBytes(path, AudioFixtures::Wave(1, 1, 44100, 16, samples));
    return path;
}

} // namespace

void PumpFor(int ms) {
    // Unlike a sleep, this keeps handling events while it waits, and the steady clock is not moved
    // by changes of the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    TestSupport::RunEventsUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

void ZoneFixture::SetUp() {
    ViewFixture::SetUp();
    tone = WriteTone(NewFolder("zones"));
    Project::CProject& project = Project();
    {
        // The block ends this access before AddZone opens its own.
        Project::CScopedAccess access(project);
        toneMedia = project.Media_Add(Project::CMediaFile(tone));
    }
    AddZone(48, 1);
    AddZone(60, 2);
    AddZone(72, 1);
    // Above the windows that earlier tests left, so that the mouse reaches the keyboard.
    Frame().Show();
    Frame().Raise();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return view->IsShownOnScreen(); }));
    Settle();
    // Comes last, so that a test finds only the messages it caused itself.
    boxes.boxes.clear();
}

void ZoneFixture::TearDown() {
    // The frame is not a member of the fixture, so a flag set by one test would otherwise carry
    // over to the next.
    Frame().recModeInput = false;
    ViewFixture::TearDown();
}

void ZoneFixture::AddZone(int root, int takes) {
    Project::CProject& project = Project();
    Project::CScopedAccess access(project);
    for (int i = 0; i < takes; ++i)
        project.Stroke_AddFromAudioFile(toneMedia, 1.0f, root, Project::EStrokeType::kType0, 0, 44100, 0,
                                        44100, false, -1, -1, false, Project::CProject::kUp, false);
    // Looked up after the takes are added, as adding them is what gives the root its zone. A
    // failed assertion leaves only this function, and SetUp goes on.
    Project::CZone* zone = project.Zone_GetFromRootX(root);
    ASSERT_TRUE(zone);
    project.Zone_Set(*zone, EParamZone::m_isEnabled, Project::SValue(true));
}

std::vector<int32_t> ZoneFixture::Takes(int root) {
    std::vector<int32_t> ids;
    // The key must be the root of a zone; ZoneId, in contrast, answers -1 when there is none.
    const Project::CZone* zone = Project().Zone_GetFromRoot(root);
    for (auto it = zone->Stroke_CBegin(); it != zone->Stroke_CEnd(); ++it)
        ids.push_back((*it)->GetId());
    return ids;
}

int32_t ZoneFixture::ZoneId(int root) {
    const Project::CZone* zone = Project().Zone_GetFromRoot(root);
    return zone ? zone->GetId() : -1;
}

std::vector<int> ZoneFixture::SelectedRoots() {
    std::vector<int> roots;
    for (int32_t id : Project().Focus_Selection_Get(Project::CFocus::kZones).GetIds())
        roots.push_back(Project().Zone_GetFromId(id)->Get(EParamZone::m_rootKey).ToInt());
    return roots;
}

int ZoneFixture::FocusedRoot() {
    const Project::CZone* zone = Project().Focus_GetZone();
    return zone ? zone->Get(EParamZone::m_rootKey).ToInt() : -1;
}

void ZoneFixture::Fire(int type, int hitbox, int key, unsigned modifiers) {
    CPnlKbdEvent event(CPnlKbdEvent::EType(type), Kbd::EHitbox(hitbox), key,
                       Kbd::CKbdModifier_Kbd(modifiers));
    // Bypasses the mouse and its hit testing: the caller names the hitbox and key itself, as the
    // numbers of the engine's enums.
    Kbd::CEngine::S_Get()->EmitEvent(event, true);
    Settle();
}

// The keyboard panel on the screen; hidden pages hold keyboards of their own.
CPnlKeyboard* ShownKeyboard(wxWindow* window) {
    // IsShownOnScreen also requires every parent to be visible, which a keyboard on a hidden page
    // fails even when its own flag is set.
    if (auto* keyboard = dynamic_cast<CPnlKeyboard*>(window); keyboard && keyboard->IsShownOnScreen())
        return keyboard;
    for (wxWindow* child : window->GetChildren())
        if (CPnlKeyboard* keyboard = ShownKeyboard(child))
            return keyboard;
    return nullptr;
}

CPnlKeyboard& ZoneFixture::Keyboard() {
    // Searched anew at each call, so a change of page is followed. One keyboard must be on the
    // screen.
    CPnlKeyboard* keyboard = ShownKeyboard(view);
    EXPECT_TRUE(keyboard);
    return *keyboard;
}

wxPoint ZoneFixture::OnKey(int key) {
    // With a take row of 20, a header of 30 and white keys of 100, y is 144; in a panel only 120
    // high it becomes 116.
    const Kbd::SSize& size = Keyboard().GetBase().GetKbdSize();
    // Low on the white key, but inside the panel, which may cut the keys' lower ends.
    return wxPoint(Keyboard().GetKeyCentreX(key),
                   std::min(size.takeRowHeight + size.headerHeight + size.whiteHeight - 6,
                            Keyboard().GetClientSize().y - 4));
}

wxPoint ZoneFixture::OnHeader(int key) {
    const Kbd::SSize& size = Keyboard().GetBase().GetKbdSize();
    return wxPoint(Keyboard().GetKeyCentreX(key), size.takeRowHeight + size.headerHeight / 2);
}

void ZoneFixture::MoveTo(const wxPoint& point) {
    // The simulator works in screen coordinates, while callers give points within the panel.
    const wxPoint screen = Keyboard().ClientToScreen(point);
    // Windows that earlier tests of the program left on the screen would take the click.
    for (wxWindow* window : wxTopLevelWindows)
        if (window != &Frame() && window->IsShown())
            window->Hide();
    simulator.MouseMove(screen);
    // The move takes effect through the display server, so a click sent before the pointer has
    // arrived could land elsewhere.
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return wxGetMousePosition() == screen; }));
    PumpFor(40);
}

void ZoneFixture::Click(const wxPoint& point, int button, bool control) {
    MoveTo(point);
    if (control)
        simulator.KeyDown(WXK_CONTROL);
    simulator.MouseClick(button);
    // The click has to be handled while Control is still down, or it could count as a plain one.
    // The key is released afterwards so that it does not stay pressed for later input.
    PumpFor(60);
    if (control)
        simulator.KeyUp(WXK_CONTROL);
    PumpFor(40);
}

void ZoneFixture::DoubleClick(const wxPoint& point) {
    // The display server would pair the first press with a click just before it.
    const int pairing = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    // Waits 100 ms beyond the system's double-click time, taking 500 ms when the system reports
    // none: a setting of 400 gives 500 in all.
    PumpFor((pairing > 0 ? pairing : 500) + 100);
    MoveTo(point);
    simulator.MouseDblClick();
    PumpFor(100);
}

} // namespace ViewTest
