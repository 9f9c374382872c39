#pragma once

#include "lib/protocol/ui/UIBase.h"
#include "lib/protocol/ui/UIMessages.h"
#include "tests/support/siminstrument/SimFamily.h"

#include <string>
#include <vector>

namespace TestSupport::Sim {

// The display family: the instrument's displays, claimed by the host between a begin and
// an end, with every text and progress value the host showed there.
class CSimUI : public Dufa::Protocol::UI::CUIBase {
public:
    struct SText {
        unsigned int display;
        std::string text;
        bool operator==(const SText&) const = default;
    };

    explicit CSimUI(SFamilyContext context);

    // What the information query reports (at most eight go on the wire); one display of
    // two lines of 16 characters to start with.
    std::vector<Dufa::Protocol::UI::SDispAttr> displays = {{0, 2, 16}};
    // Between an accepted begin and an accepted end.
    bool claimed = false;
    std::vector<SText> texts;
    std::vector<Dufa::Protocol::UI::CReqProgress> progress;

    void OnRequest(const Dufa::Protocol::UI::CReqBegin& msg) override;
    void OnRequest(const Dufa::Protocol::UI::CReqEnd& msg) override;
    void OnRequest(const Dufa::Protocol::UI::CQryInfo& msg) override;
    void OnRequest(const Dufa::Protocol::UI::CReqText& msg) override;
    void OnRequest(const Dufa::Protocol::UI::CReqProgress& msg) override;
    void OnReply(const Dufa::Protocol::UI::CAckBegin&) override {}
    void OnReply(const Dufa::Protocol::UI::CAckEnd&) override {}
    void OnReply(const Dufa::Protocol::UI::CRpyInfo&) override {}

private:
    SFamilyContext m_context;
};

} // namespace TestSupport::Sim
