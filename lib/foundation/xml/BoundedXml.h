#pragma once

// Reads the XML files that come from outside the program (a downloaded catalogue, the
// description file of an unzipped bundle or backup, a cache database or the names file on
// disk) into the toolkit's document tree, refusing any document beyond the bounds its
// format gives. The toolkit's own loader takes time that grows with the square of the
// input for long texts, many attributes and long tokens, and frees the tree by recursion,
// so a document nested deeply enough overflows the stack. This one reads the stream in
// blocks, builds the tree as it goes without recursion, never lets it grow deeper or
// larger than the bounds, and ends at the next block once it is asked to stop.

#include <wx/string.h>

#include <cstddef>
#include <functional>

class wxInputStream;
class wxXmlDocument;
class wxXmlNode;

namespace Quarn::Xml {

struct SLimits {
    // The whole document.
    size_t maxBytes = 0;
    // Nodes of the tree: each element, text, comment, instruction and attribute counts one.
    size_t maxNodes = 0;
    // The fewest bytes read for each node, counted from the start once the first
    // kDenseNodeGrace nodes are built; 0 for no such bound. A tree node takes some 150 bytes,
    // so a document of many tiny elements outgrows its own size many times over well
    // inside maxNodes.
    size_t minBytesPerNode = 0;
    // Elements inside one another, the root element being level 1.
    size_t maxDepth = 16;
    size_t maxAttributesPerElement = 64;
    // Bytes (in UTF-8) of one attribute value, text, comment or instruction.
    size_t maxValueLength = 64 * 1024;
};

inline constexpr size_t kDenseNodeGrace = 4096;

// Asked before each block; true ends the read as refused.
using StopCheck = std::function<bool()>;

// Reads the document as the toolkit's loader with no flags reads it (text nodes of white
// space only dropped, comments kept), when it keeps within the limits and declares no
// document type (and so no entity). False leaves the document empty (nothing of a refused
// file is kept) and, when refusal is given, says why in words.
bool LoadBounded(wxXmlDocument& document, wxInputStream& stream, const SLimits& limits,
                 wxString* refusal = nullptr, const StopCheck& stopped = {});
bool LoadBounded(wxXmlDocument& document, const wxString& path, const SLimits& limits,
                 wxString* refusal = nullptr, const StopCheck& stopped = {});

// Given each child of the root element once it is read whole; a non-empty answer refuses
// the document with that reason.
using ChildReader = std::function<wxString(const wxXmlNode& child)>;

// As LoadBounded, but each child of the root element goes to the reader and is then
// dropped: the document keeps the root element alone, so a long list of entries never
// costs more than one entry's tree at a time. The limits still count the whole document.
bool LoadBoundedByChild(wxXmlDocument& document, const wxString& path, const SLimits& limits,
                        const ChildReader& reader, wxString* refusal = nullptr);

} // namespace Quarn::Xml
