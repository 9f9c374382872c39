/*
 * Feeds catalogue texts to the parser and compares the model, the error texts and the outcome with
 * what is expected. Most cases stand in tables: a small XML text is wrapped by Lib and Document,
 * parsed into a fresh model and checked under the case's name. The other document tests parse into
 * a model that is already filled, to see what a second parse replaces and what a refused one
 * leaves alone. A parsed document may still have errors: a faulty part is dropped and reported
 * while the outcome stays kParsed.
 */
#include "tests/lib/soundlibrary/CatalogueFixtures.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace SoundLibraryTest {
namespace {

class CatalogueParserTest : public testing::Test {
protected:
    void SetUp() override { TestSupport::EnsureToolkit(); }
};

// Plain strings let a whole list be compared at once, so a missing, extra or reordered error fails
// the case.
std::vector<std::string> Texts(const ParseErrors& errors) {
    std::vector<std::string> texts;
    for (const wxString& error : errors)
        texts.push_back(error.ToStdString());
    return texts;
}

// Banks of the first library, by name.
std::vector<std::string> BankNames(const SCatalogue& model) {
    std::vector<std::string> names;
    // at(0) throws when there is no library, so callers first assert that one exists.
    for (const Bank& bank : model.libraries.at(0).banks)
        names.push_back(bank.name.ToStdString());
    return names;
}

// One sample library around the given banks, so that a case needs to spell out no more than the
// part it is about.
std::string Lib(const std::string& banks) {
    return "<sound_libraries><lib name=\"L\" type=\"sample\">" + banks + "</lib></sound_libraries>";
}
// The bank has no instruments, which is no fault in itself: the "trailing comma" case keeps such a
// bank.
std::string BankWithCategory(const std::string& name, const std::string& category) {
    return "<bank name=\"" + name + "\" category=\"" + category + "\"/>";
}
// Has no category attribute, which is allowed. Placed after a faulty bank, it shows that reading
// goes on with the next one.
const std::string kGoodBank =
    "<bank name=\"Good\"><instrument name=\"I\"><item version=\"1\"/></instrument></bank>";
// The common start of the three category errors. The cases append the rest, hence the space at its
// end.
const std::string kCategory = "Bad XML format. bank attribute 'category' malformed. ";

// One library's banks, the names of those that must survive and the errors in the order they are
// reported. The first field labels a failed check.
struct SBankCase {
    const char* what;
    std::string banks;
    std::vector<std::string> kept;
    std::vector<std::string> errors;
};

// A fault anywhere inside a bank costs the whole bank: an item without a version, or a file
// without a URL, removes the bank around it, and the file's fault is reported as an invalid item.
// In a category, "1,2," passes because the comma at the end adds no third part, while "1,,2" is
// refused for its empty middle one.
TEST_F(CatalogueParserTest, RejectedBanksAreSkippedAndTheLibraryKeepsTheOthers) {
    const std::vector<SBankCase> cases = {
        {"one number",
         BankWithCategory("A", "1") + kGoodBank,
         {"Good"},
         {kCategory + "Expected format \"x,y\""}},
        {"three numbers", BankWithCategory("A", "1,2,3"), {}, {kCategory + "Expected format \"x,y\""}},
        {"empty middle part", BankWithCategory("A", "1,,2"), {}, {kCategory + "Expected format \"x,y\""}},
        {"trailing comma", BankWithCategory("A", "1,2,"), {"A"}, {}},
        {"first not a number", BankWithCategory("A", "x,2"), {}, {kCategory + "First arg not integer"}},
        {"second not a number", BankWithCategory("A", "1,2y"), {}, {kCategory + "Second arg not integer"}},
        {"item without version",
         "<bank name=\"A\"><instrument><item/></instrument></bank>" + kGoodBank,
         {"Good"},
         {"Bad XML format. Invalid 'item' tag"}},
        {"file without url",
         "<bank name=\"A\"><instrument><item version=\"1\"><file size_kb=\"3\"/></item></instrument></bank>",
         {},
         {"Bad XML format. Invalid 'item' tag"}},
        {"item with another child",
         "<bank name=\"A\"><instrument><item version=\"1\"><other/></item></instrument></bank>",
         {},
         {"Bad XML format. Invalid 'item' tag"}},
        {"instrument with another child",
         "<bank name=\"A\"><instrument><thing/></instrument></bank>",
         {},
         {"Bad XML format. Expected 'item' tag"}},
        {"bank with another child",
         "<bank name=\"A\"><item version=\"1\"/></bank>" + kGoodBank,
         {"Good"},
         {"Bad XML format. Expected 'instrument' tag"}},
    };
    for (const SBankCase& test : cases) {
        SCatalogue model;
        ParseErrors errors;
        ASSERT_EQ(Parse(Document(Lib(test.banks)), model, errors), EParse::kParsed) << test.what;
        // The library stays even when its last bank was rejected, as in the cases that keep none.
        ASSERT_EQ(model.libraries.size(), 1u) << test.what;
        EXPECT_EQ(BankNames(model), test.kept) << test.what;
        EXPECT_EQ(Texts(errors), test.errors) << test.what;
    }
}

// A whole document with its outcome and errors. The check looks into the model and may be null
// where the outcome and errors say enough.
struct SDocumentCase {
    const char* what;
    std::string document;
    EParse result;
    std::vector<std::string> errors;
    std::function<void(const SCatalogue&)> check;
};

// An unexpected child ends the list it stands in: in the supported devices the piano before the
// organ is kept and the sample after it is not read. Inside a library it costs more, as the
// library is dropped together with its good bank.
TEST_F(CatalogueParserTest, DocumentsGiveTheirModelAndErrors) {
    const std::vector<SDocumentCase> cases = {
        {"category low 16 bits",
         Document(Lib(BankWithCategory("A", "70000,5"))),
         EParse::kParsed,
         {},
         [](const SCatalogue& m) {
             // A category number keeps its low 16 bits: 70000 - 65536 = 4464.
             EXPECT_EQ(CategoryFirst(m.libraries[0].banks[0].category), 4464);
             EXPECT_EQ(CategorySecond(m.libraries[0].banks[0].category), 5);
         }},
        {"negative category",
         Document(Lib(BankWithCategory("A", "-1,-2"))),
         EParse::kParsed,
         {},
         [](const SCatalogue& m) {
             // Both halves are read back with their sign, and a negative second number must not
             // disturb the first. The query tests depend on this, as they use -1 as the first
             // number of a filter for all banks.
             EXPECT_EQ(CategoryFirst(m.libraries[0].banks[0].category), -1);
             EXPECT_EQ(CategorySecond(m.libraries[0].banks[0].category), -2);
         }},
        {"defaults",
         Document("<sound_libraries><lib><bank><instrument description=\"D\"><item version=\"2\" "
                  "description=\"own\"/></instrument></bank></lib></sound_libraries>"),
         EParse::kParsed,
         {},
         [](const SCatalogue& m) {
             const Library& lib = m.libraries[0];
             EXPECT_EQ(lib.name, "Unknown Library");
             EXPECT_EQ(lib.type, "");
             EXPECT_EQ(lib.banks[0].name, "Unknown Bank");
             EXPECT_EQ(lib.banks[0].category, MakeCategoryID(0, 0));
             const SoundItem& item = lib.banks[0].instruments[0].items[0];
             EXPECT_EQ(item.name, "Unknown Instrument");
             // The instrument's description wins over the item's own. Names go the other way: in
             // kCatalogue the item called "Warm Strings New" keeps that name inside the instrument
             // "Warm Strings".
             EXPECT_EQ(item.description, "D");
             // The index starts at 0 even though this item has no files, so it must not be used
             // without a look at the list.
             EXPECT_EQ(item.selectedFile, 0);
         }},
        {"file sizes",
         Document(Lib("<bank><instrument><item version=\"1\"><file url=\"u\" size_kb=\"12\"/><file url=\"v\" "
                      "size_kb=\"7kb\"/><file url=\"w\"/></item></instrument></bank>")),
         EParse::kParsed,
         {},
         [](const SCatalogue& m) {
             const auto& files = m.libraries[0].banks[0].instruments[0].items[0].files;
             ASSERT_EQ(files.size(), 3u);
             // Sizes come in units of 1024 bytes: 12 * 1024 = 12288. "7kb" counts by its leading
             // digits, 7 * 1024 = 7168, and a file without the attribute gets 0, none of them with
             // an error.
             EXPECT_EQ(files[0].size, 12288);
             EXPECT_EQ(files[1].size, 7168);
             EXPECT_EQ(files[2].size, 0);
         }},
        {"supported devices",
         Document("<supported_devices><piano version=\"3\" supported_devices=\"3,word,7\"/><sample "
                  "version=\"4x\" supported_devices=\"\"/></supported_devices>"),
         EParse::kParsed,
         {"Bad XML format. supported_devices item expected valid 'version' attribute"},
         [](const SCatalogue& m) {
             ASSERT_EQ(m.supportedDevices.size(), 2u);
             EXPECT_EQ(m.supportedDevices[0].type, "piano");
             // "word" is left out of the ids without an error. The version "4x" below is reported,
             // yet its entry stays with version 4.
             EXPECT_EQ(m.supportedDevices[0].deviceIds, (std::vector<int64_t>{3, 7}));
             EXPECT_EQ(m.supportedDevices[1].version, 4);
             EXPECT_TRUE(m.supportedDevices[1].deviceIds.empty());
         }},
        {"unexpected supported-devices child",
         Document(
             "<supported_devices><piano version=\"1\"/><organ/><sample version=\"2\"/></supported_devices>"),
         EParse::kParsed,
         {"Bad XML format. 'supported_devices' expected 'piano' or 'sample' tag"},
         [](const SCatalogue& m) { EXPECT_EQ(m.supportedDevices.size(), 1u); }},
        {"last app and installer win",
         Document("<applications><apps><app name=\"Other\" version=\"9\"/><app name=\"Vesk Sound Manager\" "
                  "version=\"1\"/><app name=\"Vesk Sound Manager\" version=\"2x\" url_mac=\"m\"/></apps>"
                  "<instruments><instrument id=\"5\" version=\"1\"/><instrument id=\"5\" version=\"3\" "
                  "url_update_history=\"h\"/></instruments></applications>"),
         EParse::kParsed,
         {},
         [](const SCatalogue& m) {
             // Of two entries with the sound manager's name the later one counts, and "2x" is read
             // as 2 without an error. The app called "Other" is ignored despite its higher
             // version.
             EXPECT_EQ(m.latestApplication.version, 2);
             EXPECT_EQ(m.latestApplication.urlMac, "m");
             EXPECT_EQ(m.latestApplication.id, 0);
             // Installers are keyed by id, so the second one with id 5 replaces the first.
             ASSERT_EQ(m.installers.size(), 1u);
             EXPECT_EQ(m.installers.at(5).version, 3);
             EXPECT_EQ(m.installers.at(5).urlUpdateHistory, "h");
         }},
        {"unexpected app child",
         Document("<applications><apps><program/></apps><instruments/></applications>"),
         EParse::kParsed,
         {"Bad XML format. 'apps' expected 'app' tag"},
         nullptr},
        {"unexpected installer child",
         Document("<applications><instruments><instrument id=\"1\"/><x/></instruments></applications>"),
         EParse::kParsed,
         {"Bad XML format. 'instruments' expected 'instrument' tag"},
         [](const SCatalogue& m) { EXPECT_EQ(m.installers.size(), 1u); }},
        {"unexpected applications child",
         Document("<applications><tools/></applications>"),
         EParse::kParsed,
         {"Bad XML format. 'applications' expected 'apps' or 'instruments' tag"},
         nullptr},
        {"unexpected library",
         Document("<sound_libraries><lib/><library/><lib/></sound_libraries>"),
         EParse::kParsed,
         {"Bad XML format expected 'lib' tag"},
         [](const SCatalogue& m) { EXPECT_EQ(m.libraries.size(), 1u); }},
        {"library with another child",
         Document(Lib(kGoodBank + "<instrument/>")),
         EParse::kParsed,
         {"Bad XML format expected 'bank' tag"},
         [](const SCatalogue& m) { EXPECT_TRUE(m.libraries.empty()); }},
        {"unexpected first child of the root",
         Document("<catalogue/>" + Lib(kGoodBank) + "<supported_devices><piano/></supported_devices>"),
         EParse::kParsed,
         {"Bad XML format expected 'sound_libraries' tag"},
         [](const SCatalogue& m) {
             // A wrong first child of the root stops the reading there: the valid library and
             // devices after it are not taken either, though the outcome is still kParsed.
             EXPECT_TRUE(m.libraries.empty());
             EXPECT_TRUE(m.supportedDevices.empty());
         }},
        {"wrong root", "<catalogue/>", EParse::kBadRoot, {"Bad XML format"}, nullptr},
        {"not XML", "<tolvane><lib></tolvane>", EParse::kUnreadable, {}, nullptr},
    };
    for (const SDocumentCase& test : cases) {
        SCatalogue model;
        ParseErrors errors;
        EXPECT_EQ(Parse(test.document, model, errors), test.result) << test.what;
        EXPECT_EQ(Texts(errors), test.errors) << test.what;
        // A case given nullptr holds an empty std::function, and calling that would throw.
        if (test.check)
            test.check(model);
    }
}

TEST_F(CatalogueParserTest, AParseReplacesLibrariesDevicesAndDateButKeepsAppAndInstallersItDoesNotName) {
    SCatalogue model;
    ParseErrors errors;
    ASSERT_EQ(Parse(kCatalogue, model, errors), EParse::kParsed);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(model.libraries.size(), 3u);
    EXPECT_EQ(model.date, "2024-05-01 10:00");

    // A valid root with nothing in it. The application and installers of the first parse outlive
    // it, so a caller who wants them gone has to start from a new model.
    ASSERT_EQ(Parse("<tolvane/>", model, errors), EParse::kParsed);
    EXPECT_TRUE(model.libraries.empty());
    EXPECT_TRUE(model.supportedDevices.empty());
    EXPECT_EQ(model.date, "");
    EXPECT_EQ(model.latestApplication.version, 310);
    EXPECT_EQ(model.installers.at(10).version, 7);
}

TEST_F(CatalogueParserTest, ADocumentThatIsNotACatalogueLeavesTheModelAlone) {
    SCatalogue model;
    ParseErrors errors;
    ASSERT_EQ(Parse(kCatalogue, model, errors), EParse::kParsed);
    for (const std::string& damaged :
         {std::string("<other/>"), kCatalogue.substr(0, kCatalogue.size() / 2)}) {
        // Not one fixed outcome, because the two texts are refused differently: a wrong root gives
        // kBadRoot, text cut off in the middle gives kUnreadable.
        EXPECT_NE(Parse(damaged, model, errors), EParse::kParsed);
        EXPECT_EQ(model.libraries.size(), 3u);
        EXPECT_EQ(model.date, "2024-05-01 10:00");
    }
}

// A server's document nested, sized, declared or packed with nodes past any catalogue's
// bounds is unreadable, ends no parse by overflowing the stack or by a tree many times its
// size, and leaves the model as it was.
TEST_F(CatalogueParserTest, HostileDocumentsAreUnreadable) {
    // Filled first, so that the three libraries counted after each document show that it changed
    // nothing.
    SCatalogue model;
    ParseErrors errors;
    ASSERT_EQ(Parse(kCatalogue, model, errors), EParse::kParsed);
    std::string nested, empty;
    for (int i = 0; i < 150000; ++i)
        nested += "<a>";
    for (int i = 0; i < 100000; ++i)
        empty += "<lib/>";
    // The hundred thousand empty libraries take just 600,000 bytes of text, so it is their number
    // that counts. The last document is well-formed with few nodes, but its bank name alone has 8
    // << 20 = 8,388,608 characters.
    const std::string cases[] = {
        Document("<sound_libraries>" + nested + "</sound_libraries>"),
        Document("<sound_libraries>" + empty + "</sound_libraries>"),
        "<!DOCTYPE tolvane [<!ENTITY e \"" + std::string(300, 'x') + "\">]>" +
            Document(Lib("<bank name=\"&e;&e;\" category=\"1,1\"/>")),
        Document(Lib("<bank name=\"" + std::string(8 << 20, 'n') + "\" category=\"1,1\"/>")),
    };
    for (const std::string& document : cases) {
        errors.clear();
        // The label is cut to 60 characters because some of these documents run to hundreds of
        // thousands of bytes or more.
        EXPECT_EQ(Parse(document, model, errors), EParse::kUnreadable) << document.substr(0, 60);
        // An unreadable document is told by the outcome alone; a wrong root, by contrast, also
        // adds an error.
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(model.libraries.size(), 3u);
    }
}

// ReadInteger returns whether the whole text was a number and stores what its leading digits give:
// "12ab" stores 12 and returns false. The number of twenty nines is beyond int64_t and is refused
// as well.
TEST_F(CatalogueParserTest, IntegersAreReadFromTheirInitialDigits) {
    struct SCase {
        const char* text;
        int64_t value;
        bool whole;
    };
    for (const SCase& test :
         {SCase{"42", 42, true}, SCase{"-7", -7, true}, SCase{"12ab", 12, false}, SCase{"", 0, false},
          SCase{"x1", 0, false}, SCase{"99999999999999999999", 0, false}}) {
        int64_t value = -1;
        EXPECT_EQ(ReadInteger(test.text, value), test.whole) << test.text;
        // Where no number could be read, the stored value is left open and not checked. The start
        // value of -1 is none of the expected ones, so a number that was never stored would show.
        if (test.whole || test.value != 0) {
            EXPECT_EQ(value, test.value) << test.text;
        }
    }
}

} // namespace
} // namespace SoundLibraryTest
