/*
 * Checks the events that carry monitor levels: their type numbers, their initial values and what
 * Clone keeps. Two templates serve both the record and the player event, since both offer the same
 * level accessors.
 */
#include "app/audiohandler/MonitorEvents.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MonitorEventsTest, TheFiveEventTypesAreDistinctAndHandedOutInOrder) {
    const wxEventType types[] = {EVENT_RECORD_REQUEST, EVENT_RECORD_RESPONSE, EVENT_RECORD_MOINITOR_REQUEST,
                                 EVENT_RECORD_MONITOR_DATA, EVENT_PLAYER_MONITOR_DATA};
    // Each type must be exactly one above its predecessor, which also proves that no two are
    // equal.
    for (size_t i = 1; i < std::size(types); ++i)
        EXPECT_EQ(types[i], types[i - 1] + 1);
}

TEST(MonitorEventsTest, AFreshRecordEventReadsTwoChannelsAndSilence) {
    const CRecordMonitorDataEvent event(EVENT_RECORD_MONITOR_DATA, 0);
    EXPECT_EQ(event.GetChCnt(), 2);
    for (float level : {event.GetRMSLeft(), event.GetRMSRight(), event.GetPeakLeft(), event.GetPeakRight()})
        EXPECT_EQ(level, -120.0f);
    const CPlayerMonitorDataEvent player(EVENT_PLAYER_MONITOR_DATA, 0);
    for (float level :
         {player.GetRMSLeft(), player.GetRMSRight(), player.GetPeakLeft(), player.GetPeakRight()})
        EXPECT_EQ(level, -120.0f);
}

template <typename Event> void FillLevels(Event& event) {
    // The four values differ from one another and from the initial -120, so a level that is
    // dropped or swapped in a copy shows up.
    event.SetRMSLeft(-10.5f);
    event.SetRMSRight(-11.5f);
    event.SetPeakLeft(-3.25f);
    event.SetPeakRight(-4.25f);
}

template <typename Event> void ExpectSameLevels(const Event& a, const Event& b) {
    EXPECT_EQ(a.GetEventType(), b.GetEventType());
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_EQ(a.GetRMSLeft(), b.GetRMSLeft());
    EXPECT_EQ(a.GetRMSRight(), b.GetRMSRight());
    EXPECT_EQ(a.GetPeakLeft(), b.GetPeakLeft());
    EXPECT_EQ(a.GetPeakRight(), b.GetPeakRight());
}

TEST(MonitorEventsTest, AClonedEventCarriesTypeIdAndEveryLevel) {
    CRecordMonitorDataEvent record(EVENT_RECORD_MONITOR_DATA, 3);
    // One rather than the initial 2, so a clone built with default values is noticed.
    record.SetChCnt(1);
    FillLevels(record);
    // The caller owns the clone. The cast to a reference throws if the clone has lost its derived
    // type.
    std::unique_ptr<wxEvent> recordClone(record.Clone());
    auto& recordCopy = dynamic_cast<CRecordMonitorDataEvent&>(*recordClone);
    ExpectSameLevels(recordCopy, record);
    EXPECT_EQ(recordCopy.GetChCnt(), 1);

    CPlayerMonitorDataEvent player(EVENT_PLAYER_MONITOR_DATA, 4);
    FillLevels(player);
    std::unique_ptr<wxEvent> playerClone(player.Clone());
    ExpectSameLevels(dynamic_cast<CPlayerMonitorDataEvent&>(*playerClone), player);
}

} // namespace
