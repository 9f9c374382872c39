#pragma once

#include "lib/protocol/filetransfer/FileTransfer.h"
#include "tests/support/siminstrument/FileTransferRecorder.h"
#include "tests/support/siminstrument/SimConnection.h"
#include "tests/support/siminstrument/SimFileTransfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace FileTransferTest {

namespace FT = Quarn::Protocol::FileTransfer;
namespace Wire = Dufa::Protocol::FileTransfer;

// The file-transfer protocol's number on the port.
inline constexpr unsigned int kFT = Dufa::Port::kProtocolFileTransfer;
using FT::SFileSpec;
using TestSupport::Sim::CRecorder;
using TestSupport::Sim::SCall;

// The client on a port open on the simulated instrument.
class ClientTest : public ::testing::Test {
protected:
    explicit ClientTest(TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel());
    void SetUp() override;

    TestSupport::Sim::CSimInstrument& Instrument() { return m_sim.Instrument(); }
    TestSupport::Sim::SModel& Model() { return m_sim.Instrument().Model(); }
    TestSupport::Sim::CSimFileTransfer& Family();
    // Runs the event loop until the recorder holds `count` calls of that name.
    bool WaitFor(const std::string& name, int count = 1);
    // Reads the partitions and banks, then opens the partition.
    void Discover();
    void Open(unsigned int partition);
    // The requests of the file-transfer protocol the instrument received with that id.
    int Received(unsigned int messageId);

    TestSupport::Sim::CSimConnection m_sim;
    CRecorder m_recorder;
    std::unique_ptr<FT::CFileTransfer> m_client;
};

} // namespace FileTransferTest
