// The selector among several instruments, with simulated instruments on the virtual bus and
// a list that answers as the user would.
#include "lib/protocolmanager/PortManagerMulti.h"
#include "lib/protocol/ctrl/CtrlMessages.h"
#include "lib/protocol/usb/PortUSB.h"
#include "tests/lib/protocolmanager/ScriptedProbeList.h"
#include "tests/lib/protocolmanager/SelectorOwner.h"
#include "tests/lib/protocolmanager/SimBus.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CScriptedProbeList;
using ProtocolManagerTest::CSelectorOwner;
using ProtocolManagerTest::CSimBus;
using TestSupport::Sim::CSimInstrument;
using TestSupport::Sim::SFault;
using TestSupport::Sim::SModel;

// The selector is told to accept the first two ids; the third is a device it can probe but must
// not take.
constexpr uint16_t kKorvoId = 33;
constexpr uint16_t kHolmiId = 34;
constexpr uint16_t kForeignId = 77;

// Starts from a supported instrument and changes only what tells it apart. The serial number is
// what the owner's "opened" calls carry; the default OS version 120 is shown as v1.20.
SModel Model(uint16_t productId, const std::string& name, const std::string& serial,
             uint16_t osVersion = 120) {
    SModel model = CSimBus::SupportedModel();
    model.productId = productId;
    model.productName = name;
    model.serialNumber = serial;
    model.osVersion = osVersion;
    return model;
}

class PortManagerMultiTest : public testing::Test {
protected:
    // The first model's instrument is on the bus before the others are added.
    void MakeBus(const SModel& first) { m_sim = std::make_unique<CSimBus>(first); }
    CSimInstrument& Add(const SModel& model) { return m_sim->AddInstrument(model); }
    void StartSelector() {
        m_selector = std::make_unique<CPortManagerMulti>(
            m_owner, Quarn::USB::CDeviceSpec({kKorvoId, kHolmiId}, Dufa::USB::kInterfaceMain),
            [this] {
                // The selector owns the list, and the test keeps a plain pointer to script it. The
                // selector calls this while it is being constructed, so m_list can be used as soon
                // as StartSelector returns.
                auto list = std::make_unique<CScriptedProbeList>();
                m_list = list.get();
                return list;
            },
            m_sim->MakeBackend());
        m_owner.selector = m_selector.get();
    }
    // The count lets a test wait for a repeated call, since earlier ones stay in the owner's
    // record.
    bool WaitFor(const std::string& call, size_t count = 1) {
        return TestSupport::RunEventLoopUntil([&] { return m_owner.Count(call) >= count; });
    }
    bool WaitForShown(int count = 1) {
        return TestSupport::RunEventLoopUntil([&] { return m_list->showCount >= count; });
    }
    // Lets queued events run until the probes have taken the devices on the bus.
    bool WaitForDoneProbes(size_t count) {
        return TestSupport::RunEventLoopUntil([&] {
            return size_t(std::count_if(m_selector->GetProbes().begin(), m_selector->GetProbes().end(),
                                        [](const auto& probe) { return probe->IsDone(); })) >= count;
        });
    }
    wxString SelectedSerial() const { return m_selector->GetDeviceCapExt().GetSerialNumber(); }
    static void Choose(CScriptedProbeList& list, const wxString& product) {
        // A failed assertion leaves only this function, so the row is not dereferenced, but the
        // calling test goes on.
        ASSERT_NE(list.Row(product), nullptr) << product;
        list.listener->OnOK(list.Row(product)->id);
    }

    // Members are destroyed in reverse order: the selector goes before the simulated bus its
    // backend came from, and before the owner it reports to.
    CSelectorOwner m_owner;
    std::unique_ptr<CSimBus> m_sim;
    std::unique_ptr<CPortManagerMulti> m_selector;
    CScriptedProbeList* m_list = nullptr;
};

TEST_F(PortManagerMultiTest, TheOnlyCompatibleInstrumentIsTakenWithoutAsking) {
    MakeBus(Model(kKorvoId, "Korvo 3", "SIM-K"));
    m_sim->Instrument().Plug();
    // On the bus but not among the accepted ids, so it gets a row with the reason and does not
    // count as a choice.
    Add(Model(kForeignId, "Zenta", "SIM-Z")).Plug();
    StartSelector();
    // All the probes exist from the beginning, before any device has been found.
    EXPECT_EQ(m_selector->GetProbes().size(), CPortManagerMulti::kProbeCount);
    EXPECT_TRUE(m_selector->IsKindOf(wxClassInfo::FindClass("CPortManagerMulti")));
    EXPECT_TRUE(m_selector->GetProbes()[0]->IsKindOf(wxClassInfo::FindClass("CProbe")));
    ASSERT_TRUE(WaitFor("opened SIM-K"));

    // The list is filled although it was never shown: the rows follow the probes, and the user is
    // asked only when there is a real choice.
    EXPECT_EQ(m_list->showCount, 0);
    ASSERT_EQ(m_list->rows.size(), 2u);
    EXPECT_EQ(m_list->Row("Korvo 3")->text, "Korvo 3 (v1.20)");
    EXPECT_TRUE(m_list->Row("Korvo 3")->compatible);
    EXPECT_EQ(m_list->Row("Zenta")->text, "Zenta (v1.20) Incompatible:  Product does not match.");
    EXPECT_FALSE(m_list->Row("Zenta")->compatible);
    // Only the instrument in use keeps its probe; it is remembered with its protocols.
    EXPECT_EQ(m_selector->GetProbes().size(), 1u);
    EXPECT_TRUE(m_selector->GetPort()->IsConnected());
    ASSERT_NE(m_selector->GetRememberedCap(), nullptr);
    EXPECT_EQ(m_selector->GetRememberedCap()->GetSerialNumber(), "SIM-K");
    EXPECT_EQ(m_selector->GetRememberedCap()->Protocol_GetVersion(Dufa::Port::kProtocolFileTransfer), 10);
}

TEST_F(PortManagerMultiTest, SeveralCompatibleInstrumentsAreOfferedAndTheChosenOneIsTaken) {
    MakeBus(Model(kKorvoId, "Korvo 3", "SIM-K"));
    m_sim->Instrument().Plug();
    Add(Model(kHolmiId, "Holmi", "SIM-H")).Plug();
    StartSelector();
    // Runs while the list is being shown, so it plays the part of the user inside the dialog.
    m_list->answer = [this](CScriptedProbeList& list) {
        Choose(list, "Holmi");
        // Another probe reports before the choice is taken: the user is not asked again.
        m_selector->OnProbeCompleted(*m_selector->GetProbes().front(), IProbe::kProbed);
    };
    ASSERT_TRUE(WaitFor("opened SIM-H"));

    EXPECT_EQ(m_list->showCount, 1);
    ASSERT_EQ(m_list->shownRows.size(), 2u);
    // No row is marked as selected, because no instrument is in use yet.
    for (const auto& row : m_list->shownRows)
        EXPECT_TRUE(row.compatible && !row.selected) << row.text;
    // The owner is asked to shut down before the chosen instrument is opened, even with none in
    // use. Without an open connection there is no "closed".
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"shutdown", "opened SIM-H"}));
    // The choice is held as pending only until it has been carried out; -1 means that there is
    // none.
    EXPECT_EQ(m_selector->GetPendingDevice(), -1);
}

TEST_F(PortManagerMultiTest, InstrumentsThatCannotBeProbedAreListedAsErrorsOrNotAtAll) {
    struct SCase {
        const char* name;
        // Puts the instrument on the bus with its fault.
        std::function<void(CSimBus&)> plug;
        // The protocol query goes unanswered until its reply timer expires.
        bool overdue;
        std::vector<wxString> rows;
    };
    const SCase cases[] = {
        {"held by another program",
         [](CSimBus& sim) { sim.Bus().Hold(sim.Instrument().Plug(), true); },
         false,
         {"Error: Device opened by another application"}},
        {"no reply to the protocol query",
         [](CSimBus& sim) {
             // Injected before the instrument is plugged in, so that the very first query already
             // goes unanswered.
             sim.Instrument().Inject(Dufa::Port::kProtocolCtrl, Dufa::Protocol::Ctrl::kQryProtocol,
                                     SFault::NoReply());
             sim.Instrument().Plug();
         },
         true,
         {"Korvo 3 (v1.20) Error: Probe timeout"}},
        {"trace interface",
         [](CSimBus& sim) {
             sim.Instrument().Model().interfaceType = 1;
             sim.Instrument().Plug();
         },
         false,
         {}},
    };
    for (const SCase& c : cases) {
        // The selector has to go before MakeBus replaces the bus it is working on.
        m_selector.reset();
        m_owner.calls.clear();
        MakeBus(Model(kKorvoId, "Korvo 3", "SIM-K"));
        c.plug(*m_sim);
        StartSelector();
        // Set before the event loop runs, because the list may be shown as soon as the probes are
        // done.
        m_list->answer = [](CScriptedProbeList& list) { list.listener->OnCancel(); };
        if (c.overdue) {
            // Looks for the probe that has sent its query. Which one took the device is not fixed,
            // and the timer to expire belongs to that probe.
            CProbe* asking = nullptr;
            ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] {
                for (const auto& probe : m_selector->GetProbes())
                    if (probe->GetState() == CProbe::kQuerySent)
                        asking = probe.get();
                return asking != nullptr;
            }));
            // Expires the reply timer by hand instead of waiting for it.
            asking->GetCtrlProtocol()->Notify();
        }
        ASSERT_TRUE(WaitForShown()) << c.name;
        std::vector<wxString> rows;
        for (const auto& row : m_list->shownRows) {
            rows.push_back(row.text);
            EXPECT_FALSE(row.compatible) << c.name;
        }
        // The trace interface gives no row at all, yet the list is still shown, empty.
        EXPECT_EQ(rows, c.rows) << c.name;
        // Cancelled without an instrument in use: nothing is probed any more.
        EXPECT_TRUE(m_selector->GetProbes().empty()) << c.name;
        EXPECT_TRUE(m_owner.calls.empty()) << c.name;
    }
}

TEST_F(PortManagerMultiTest, VersionsShowTheBuildWhenOdd) {
    // The number holds the major version in the hundreds: 301 is shown as 3.01 and, being odd,
    // gets the build number; 300 is even and does not.
    const std::pair<uint16_t, wxString> table[] = {{301, "Korvo 3 (v3.01 b7)"}, {300, "Korvo 3 (v3.00)"}};
    for (const auto& [version, row] : table) {
        m_selector.reset();
        MakeBus(Model(kKorvoId, "Korvo 3", "SIM-K", version));
        m_sim->Instrument().Plug();
        StartSelector();
        // The owner's calls are not cleared between the rounds, so each waits for one more than
        // heard so far: 1 in the first round, 2 in the second. The sum is worked out before the
        // wait begins.
        ASSERT_TRUE(WaitFor("opened SIM-K", m_owner.Count("opened SIM-K") + 1)) << version;
        ASSERT_EQ(m_list->rows.size(), 1u);
        EXPECT_EQ(m_list->rows[0].text, row);
    }
}

TEST_F(PortManagerMultiTest, TheRememberedInstrumentIsTakenAgainAsSoonAsItComesBack) {
    MakeBus(Model(kKorvoId, "Korvo 3", "SIM-K"));
    m_sim->Instrument().Plug();
    StartSelector();
    ASSERT_TRUE(WaitFor("opened SIM-K"));

    m_sim->Instrument().Unplug();
    ASSERT_TRUE(WaitFor("closed"));
    // Losing the instrument brings the full set of probes back, so that whatever is plugged in
    // next can be found.
    EXPECT_EQ(m_selector->GetProbes().size(), CPortManagerMulti::kProbeCount);
    // The lost instrument still counts as the selected one while it is away.
    EXPECT_EQ(SelectedSerial(), "SIM-K");
    // Another compatible instrument is probed but not taken: the choice is remembered.
    Add(Model(kHolmiId, "Holmi", "SIM-H")).Plug();
    // The other instrument has to be fully probed before the remembered one returns; otherwise the
    // test would not show that it was passed over.
    ASSERT_TRUE(WaitForDoneProbes(1));
    m_sim->Instrument().Plug();
    ASSERT_TRUE(WaitFor("opened SIM-K", 2));

    // Had it waited for a choice among the two, the user would have been asked.
    EXPECT_EQ(m_list->showCount, 0);
    EXPECT_EQ(m_selector->GetTimerMode(), CPortManagerMulti::kTimerIdle);
    // An unplugged instrument is just closed: the owner is not asked to shut down, since there is
    // no connection left to end in order.
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"opened SIM-K", "closed", "opened SIM-K"}));
    EXPECT_EQ(m_selector->GetProbes().size(), 1u);
    EXPECT_TRUE(m_selector->GetPort()->IsConnected());
}

TEST_F(PortManagerMultiTest, ChoosingAnotherInstrumentEndsTheConnectionFirst) {
    MakeBus(Model(kKorvoId, "Korvo 3", "SIM-K"));
    m_sim->Instrument().Plug();
    StartSelector();
    ASSERT_TRUE(WaitFor("opened SIM-K"));
    Add(Model(kHolmiId, "Holmi", "SIM-H")).Plug();

    // The user waits for both rows, then takes the one in use again: the dialog only closes.
    auto waitThenChoose = [](const wxString& product) {
        // The product is captured by value because the answer runs later, when the helper's
        // argument is gone. The wait is a nested event loop inside the open list, which lets the
        // new instrument's probe finish.
        return [product](CScriptedProbeList& list) {
            ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return list.rows.size() == 2; }));
            Choose(list, product);
        };
    };
    m_list->answer = waitThenChoose("Korvo 3");
    // Returns only after the answer has run, so the checks can follow without a wait.
    m_selector->OpenSelectDialog();
    ASSERT_EQ(m_list->showCount, 1);
    ASSERT_NE(m_list->Row("Korvo 3"), nullptr);
    EXPECT_TRUE(m_list->Row("Korvo 3")->selected);
    EXPECT_FALSE(m_list->Row("Holmi")->selected);
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"opened SIM-K"}));
    EXPECT_EQ(SelectedSerial(), "SIM-K");

    m_list->answer = waitThenChoose("Holmi");
    m_selector->OpenSelectDialog();
    ASSERT_TRUE(WaitFor("opened SIM-H"));
    // The old connection is shut down and closed before the new one opens, so the owner never has
    // two at a time.
    EXPECT_EQ(m_owner.calls,
              (std::vector<std::string>{"opened SIM-K", "shutdown", "closed", "opened SIM-H"}));
    EXPECT_EQ(m_selector->GetProbes().size(), 1u);
    EXPECT_EQ(m_selector->GetRememberedCap()->GetSerialNumber(), "SIM-H");
}

TEST_F(PortManagerMultiTest, DisconnectingTheInstrumentInUseForgetsIt) {
    MakeBus(Model(kKorvoId, "Korvo 3", "SIM-K"));
    m_sim->Instrument().Plug();
    StartSelector();
    ASSERT_TRUE(WaitFor("opened SIM-K"));

    m_selector->DisconnectSelected();
    // The close is heard before DisconnectSelected returns, with no "shutdown" ahead of it.
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"opened SIM-K", "closed"}));
    // No probe is left, so the instrument, which is still plugged in, is not found and taken again
    // at once.
    EXPECT_TRUE(m_selector->GetProbes().empty());
    EXPECT_EQ(m_selector->GetSelectedProbe(), nullptr);
    EXPECT_EQ(m_selector->GetRememberedCap(), nullptr);
    // Compares addresses: with nothing selected the call returns the shared null object, so
    // callers get a valid reference in either case.
    EXPECT_EQ(&m_selector->GetDeviceCapExt(), &CDeviceCapExt::g_nullCapExt);
    // Without an instrument in use the port is one that never opens.
    ASSERT_NE(m_selector->GetPort(), nullptr);
    EXPECT_FALSE(m_selector->GetPort()->IsConnected());
    EXPECT_TRUE(m_list->rows.empty());
}

} // namespace
