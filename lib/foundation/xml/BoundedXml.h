#pragma once

// Reads the XML files that come from outside the program (a downloaded catalogue, the
// description file of an unzipped bundle or backup, a cache database on disk) into the
// toolkit's document tree, refusing any document beyond the bounds its format gives.
// The toolkit's own loader takes time that grows with the square of the input for long
// texts, many attributes and long tokens, and frees the tree by recursion, so a document
// nested deeply enough overflows the stack. This one parses the whole buffer in one go,
// builds the tree without recursion and never lets it grow deeper than the bound.

#include <wx/string.h>

#include <cstddef>

class wxInputStream;
class wxXmlDocument;

namespace Quarn::Xml {

struct SLimits {
    // The whole document.
    size_t maxBytes = 0;
    // Elements inside one another, the root element being level 1.
    size_t maxDepth = 16;
    size_t maxAttributesPerElement = 64;
    // Bytes (in UTF-8) of one attribute value, text, comment or instruction.
    size_t maxValueLength = 64 * 1024;
};

// Reads the document as the toolkit's loader with no flags reads it (text nodes of white
// space only dropped, comments kept), when it keeps within the limits and declares no
// document type (and so no entity). False leaves the document empty: nothing of a refused
// file is kept.
bool LoadBounded(wxXmlDocument& document, wxInputStream& stream, const SLimits& limits);
bool LoadBounded(wxXmlDocument& document, const wxString& path, const SLimits& limits);

} // namespace Quarn::Xml
