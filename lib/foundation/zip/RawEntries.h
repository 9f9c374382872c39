#pragma once

class wxInputStream;

namespace Quarn::Zip {

// The toolkit's zip reader quietly turns absolute entry names into relative
// ones and link entries into plain files. An archive that holds either was
// made to reach outside its folder, so the central directory is read here as
// stored: true when an entry has a name starting with a separator or is a
// Unix symbolic link. A damaged or unusual directory answers false and is left
// to the toolkit's reader. The stream must be seekable; its position is left
// anywhere.
bool HasAbsoluteOrLinkEntry(wxInputStream& archive);

} // namespace Quarn::Zip
