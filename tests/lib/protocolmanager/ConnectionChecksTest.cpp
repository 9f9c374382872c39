/*
 * Checks the texts and verdicts given when an instrument is connected. A helper builds the
 * capabilities of a made-up device from an OS version, a build number and a map of protocol
 * versions, and the tests hand these to the formatting and checking functions. The protocol check
 * takes a bit mask of wanted features and answers with one flag per protocol, an overall flag and
 * a message, which stays empty when everything needed is there. The texts are compared whole, so
 * any change of wording or line breaks shows up here.
 */
#include "lib/protocolmanager/ConnectionChecks.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Quarn::ProtocolManager;

// Starts with the blank line that separates it from the text before, so the expected messages
// simply append it.
const wxString kUpdates =
    wxString("\n\nPlease visit ") + kMakerWebAddress + " for the latest software updates.";

// Keys are protocol numbers and values their versions. A protocol left out of the map is never
// marked as supported, which is how the tests describe a device that lacks it.
CDeviceCapExt Caps(uint16_t osVersion, uint16_t build, const std::map<unsigned int, int>& protocols) {
    Quarn::USB::CDeviceCap usb(0);
    usb.SetProductName("Korvo 3");
    usb.SetVersion(osVersion);
    usb.SetBuild(build);
    CDeviceCapExt caps(usb);
    for (const auto& [id, version] : protocols) {
        caps.Protocol_SetSupported(static_cast<Dufa::Port::EProtocolID>(id), true);
        caps.Protocol_SetVersion(static_cast<Dufa::Port::EProtocolID>(id), version);
    }
    return caps;
}

// The last two digits are the minor version, so 307 reads v3.07 and 310 reads v3.10. The odd 307
// adds the build; the even 310 leaves it out although one is set.
TEST(ConnectionChecksTest, TheConnectionIsAnnouncedWithTheBuildOnlyForAnOddOsVersion) {
    EXPECT_EQ(FormatConnected(Caps(307, 12, {})), "Connected to Korvo 3 v3.07 b12");
    EXPECT_EQ(FormatConnected(Caps(310, 12, {})), "Connected to Korvo 3 v3.10");
}

TEST(ConnectionChecksTest, EachFactoryRefusalHasItsText) {
    EXPECT_EQ(FormatProductRefusal(1, "Korvo 3"),
              "Connected product is not supported. Please check about box for supported products." +
                  kUpdates);
    EXPECT_EQ(FormatProductRefusal(2, "Korvo 3"), "The OS version of the connected Korvo 3 is not "
                                                  "supported.\n\nPlease check about box for supported OS "
                                                  "versions." +
                                                      kUpdates);
    // Code 5 has no text of its own here and shows the general one, which does not use the product
    // name.
    EXPECT_EQ(FormatProductRefusal(5, "Korvo 3"), "Unable to connect product. Unknown error." + kUpdates);
}

TEST(ConnectionChecksTest, MissingOrWrongProtocolsAreListed) {
    const wxString head = "The connected Korvo 3 (v3.07) does not support required protocols:\n\n";
    struct SCase {
        std::map<unsigned int, int> protocols;
        uint32_t spec;
        const char* lines; // null: supported
    };
    // Mask 14 needs protocols 12, 6 and 13; the further bit in 30 adds protocol 10; 0 needs
    // nothing. FileTransfer passes with 3 and 10. Version 11 is too new and blames the program on
    // the computer, version 2 is too old and blames the instrument. The display protocol must be
    // exactly 1 and MIDIX exactly 0. Where several fail, their lines follow one another in a
    // single message.
    const SCase cases[] = {
        {{{12, 10}, {6, 1}, {13, 0}}, 14, nullptr},
        {{{12, 3}, {6, 1}, {13, 0}, {10, 2}}, 30, nullptr},
        {{{12, 11}, {6, 1}, {13, 0}},
         14,
         "FileTransfer protocol v10 (or minimum V3) is required, v11 was found.\n(Vesk Sound Manager seems "
         "outdated)\n"},
        {{{12, 2}, {6, 1}, {13, 0}},
         14,
         "FileTransfer protocol v10 (or minimum V3) is required, v2 was found.\n(Vesk instrument OS seems "
         "outdated)\n"},
        {{{12, 10}, {13, 0}}, 14, "UI Protocol is not supported"},
        {{{12, 10}, {6, 2}, {13, 1}},
         14,
         "UI protocol v1 is required, v2 was found.\nMIDIX protocol v0 is required, v1 was found.\n"},
        {{{6, 1}}, 14, "FileTransfer protocol is not supported.\nMIDIX protocol is not supported.\n"},
        {{{12, 10}, {6, 1}, {13, 0}}, 30, "Instrument Protocol is not supported"},
        {{{12, 10}, {6, 1}, {13, 0}, {10, 7}}, 30, "Instrument Protocol v7 is not supported"},
        {{}, 0, nullptr},
    };
    for (const SCase& c : cases) {
        const SProtocolVerdict verdict = CheckProtocols(Caps(307, 12, c.protocols), c.spec);
        EXPECT_EQ(verdict.supported, c.lines == nullptr) << c.spec;
        // An accepted device must give an empty message, without even the heading or the update
        // hint.
        EXPECT_EQ(verdict.message.ToStdString(),
                  (c.lines ? head + c.lines + kUpdates : wxString()).ToStdString());
    }
}

TEST(ConnectionChecksTest, TheVerdictNamesEachUsableProtocol) {
    // Protocol 6 is left out. Its flag and the overall one turn false, while the other three keep
    // their own answers, so one missing protocol does not hide the usable ones.
    const SProtocolVerdict verdict = CheckProtocols(Caps(307, 12, {{12, 10}, {13, 0}, {10, 3}}), 30);
    EXPECT_TRUE(verdict.fileTransfer);
    EXPECT_FALSE(verdict.display);
    EXPECT_TRUE(verdict.midix);
    EXPECT_TRUE(verdict.instrCtrl);
    EXPECT_FALSE(verdict.supported);
}

} // namespace
