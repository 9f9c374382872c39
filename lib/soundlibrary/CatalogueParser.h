#pragma once

// Reads the catalogue document ("tolvane" root) into the model, element by element.
// What the parse finds wrong is collected as message texts for the user; nothing is
// shown from here, so the parse may run on any thread.

#include "lib/foundation/xml/BoundedXml.h"
#include "lib/soundlibrary/Catalogue.h"

#include <vector>

class wxInputStream;
class wxXmlDocument;
class wxXmlNode;

namespace Quarn::SoundLibrary {

enum class EParse {
    kMissing,    // no document at the path: the model is unchanged
    kUnreadable, // not well-formed XML: the model is unchanged
    kBadRoot,    // the root is not "tolvane": "Bad XML format", the model is unchanged
    kParsed,     // libraries, supported devices and date replaced (errors may still be listed)
};

using ParseErrors = std::vector<wxString>;

// The document is bounded by the catalogue's byte limit (GetCatalogueByteLimit), the one
// bound of its download too. Why a document was not parsed (kUnreadable, kBadRoot) goes to
// refusal when it is given; a stop ends the read at its next block, as refused.
EParse ParseCatalogueFile(const wxString& path, SCatalogue& model, ParseErrors& errors,
                          wxString* refusal = nullptr, const Xml::StopCheck& stopped = {});
EParse ParseCatalogueStream(wxInputStream& stream, SCatalogue& model, ParseErrors& errors,
                            wxString* refusal = nullptr, const Xml::StopCheck& stopped = {});

class CCatalogueParser {
public:
    CCatalogueParser(SCatalogue& model, ParseErrors& errors) : m_model(model), m_errors(errors) {}

    EParse ParseXml(const wxXmlDocument& document);

    void XmlProcessSupportedDevices(const wxXmlNode& node);
    void XmlProcessSoundLibraries(const wxXmlNode& node);
    void XmlProcessSoundLib(const wxXmlNode& node);
    bool XmlProcessSoundBank(const wxXmlNode& node, Bank& bank);
    bool XmlProcessInstrument(const wxXmlNode& node, Instrument& instrument);
    void XmlProcessApplications(const wxXmlNode& node);

private:
    void Error(const wxString& text) { m_errors.push_back(text); }
    bool ReadCategory(const wxXmlNode& node, CategoryID& category);

    SCatalogue& m_model;
    ParseErrors& m_errors;
};

// An item with an empty version is invalid: valid is false.
SoundItem parseXmlItem(const wxXmlNode& node, bool& valid);
// A file with an empty url is invalid (empty texts, size 0).
FileData parseXmlfile(const wxXmlNode& node);

// Base-10 signed 64-bit: the number the initial digits give (0 without any); true only
// when the whole text is that number.
bool ReadInteger(const wxString& text, int64_t& value);

} // namespace Quarn::SoundLibrary
