/*
 * Connects a client to a simulated instrument and holds the steps that tests share. A request
 * returns at once and its result arrives later as a call in the recorder, so the helpers run the
 * event loop until that call is there. Discover() comes before Open() in the tests that open a
 * partition, and both stop at the first check that fails.
 */
#include "tests/lib/protocol/filetransfer/ClientFixture.h"

#include "tests/support/siminstrument/SimFileTransfer.h"

namespace FileTransferTest {

ClientTest::ClientTest(TestSupport::Sim::SModel model) : m_sim(std::move(model)) {}

void ClientTest::SetUp() {
    ASSERT_TRUE(m_sim.Connect());
    m_client = std::make_unique<FT::CFileTransfer>(&m_sim.Port(), &m_recorder);
    ASSERT_EQ(m_recorder.Count("OnDeviceConnect"), 1) << "a client made on an open port is told so";
    m_client->SetProtocolVersion(static_cast<int>(Model().protocols[Dufa::Port::kProtocolFileTransfer]));
}

TestSupport::Sim::CSimFileTransfer& ClientTest::Family() {
    return Instrument().Family<TestSupport::Sim::CSimFileTransfer>();
}

bool ClientTest::WaitFor(const std::string& name, int count) {
    return m_sim.WaitFor([&] { return m_recorder.Count(name) >= count; });
}

void ClientTest::Discover() {
    // Counting on from the calls already held lets this run twice in a test: with 1 list recorded
    // it waits for the second, not for the old one.
    const int before = m_recorder.Count("OnPartitionList");
    ASSERT_EQ(m_client->GetPartitionListAsync(), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnPartitionList", before + 1));
    ASSERT_EQ(m_recorder.Last("OnPartitionList").result, FT::kSuccess);
}

void ClientTest::Open(unsigned int partition) {
    const int before = m_recorder.Count("OnBeginSent");
    ASSERT_EQ(m_client->SendBeginAsync(partition), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnBeginSent", before + 1));
    ASSERT_EQ(m_recorder.Last("OnBeginSent").result, FT::kSuccess);
}

int ClientTest::Received(unsigned int messageId) {
    const auto& received = m_sim.Instrument().Received();
    return static_cast<int>(std::count_if(received.begin(), received.end(), [&](const auto& request) {
        return request.protocolId == Dufa::Port::kProtocolFileTransfer && request.messageId == messageId;
    }));
}

} // namespace FileTransferTest
