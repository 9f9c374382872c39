#pragma once

// The protocol manager's side of the selector among several instruments: writes down what it
// hears and, asked to shut the connection down for another instrument, reports the shutdown
// as done, as the manager does.

#include "lib/protocolmanager/PortManagerMulti.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ProtocolManagerTest {

class CSelectorOwner : public Quarn::ProtocolManager::IPortManager {
public:
    void OnPortOpened() override {
        calls.push_back("opened " + selector->GetDeviceCapExt().GetSerialNumber().ToStdString());
    }
    void OnPortClosed() override { calls.push_back("closed"); }
    void OnPortError(const wxString&) override {}
    void OnPortErrorDialog(const wxString&, const wxString&) override {}
    void Select_OnShutdownRequest() override {
        calls.push_back("shutdown");
        selector->Select_OnShutdownCompleted();
    }

    size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    Quarn::ProtocolManager::CPortManagerMulti* selector = nullptr;
    std::vector<std::string> calls;
};

} // namespace ProtocolManagerTest
