#include "tools/layercheck/ProjectRules.h"

namespace LayerCheck {

// The readers that may open a file a user, the instrument or a server can change, each
// bounded by what its format allows, and the few other places that use a reading word for
// something else. Any other code of the program that parses a file with the toolkit's or
// the standard library's readers breaks the rule.
SUsageRule ReaderRule() {
    return {
        .m_name = "reader",
        .m_patterns =
            {
                R"(\bwxXmlDocument\b)",
                R"(\bXML_Parse(?:rCreate\w*|Buffer)?\b)",
                R"(\bwxXmlResource(?=[^;]*(?:->|\.)\s*(?:Load|LoadFile|LoadAllFiles|LoadDocument)\s*\())",
                R"(\bwxFileConfig\b)",
                R"(\bwxTextFile\b)",
                R"(\bwxF?File(?:Input)?Stream\b)",
                R"(\bwxF?File\b)",
                R"(\bwxFileSystem\b)",
                R"(\bwx(?:Zip|Tar|Zlib|Text)InputStream\b)",
                R"(\b(?:std::)?(?:basic_)?i?fstream\b)",
                R"(\b(?:fopen|freopen|fdopen|mmap)(?=\s*\())",
                R"(\bopen(?=\s*\([^;]*\bO_(?:RDONLY|RDWR)\b))",
                R"(\b(?:wxBitmap|wxImage|wxIcon)(?=(?:\s+\w+)?\s*\([^;]*\bwxBITMAP_TYPE_))",
                R"(\bLoadFile(?=\s*\([^;]*\bwxBITMAP_TYPE_))",
            },
        .m_scope = {"lib", "app", "Src", "converter"},
        .m_allowed =
            {
                // The readers. The bounded XML step, Xml::LoadBounded:
                "lib/foundation/xml",
                // the settings file's bounded read, and the toolkit's store filled from it only:
                "app/core/SettingsReader.cpp",
                "app/core/SettingsStore.h",
                "app/core/SettingsStore.cpp",
                // the bytes under the RIFF, WAV and AIFF readers:
                "lib/foundation/riff/ByteStore.h",
                "lib/foundation/riff/ByteStore.cpp",
                // the TBIN and TVSP containers, which the sample-file decoder reads through:
                "lib/foundation/filestream",
                // the archive reader:
                "lib/foundation/zip",
                // project files, refused past their size bound:
                "app/project/ProjectFile.cpp",
                // program files, read no further than the largest layout, and their fixed header:
                "converter/archive_base.cpp",
                "converter/file_header.cpp",
                // the names file, the catalogue, cache_db.xml and the meta.xml of a backup or a
                // bundle, each through Xml::LoadBounded:
                "lib/filemanager/InstrumentList.cpp",
                "lib/soundlibrary/CatalogueParser.h",
                "lib/soundlibrary/CatalogueParser.cpp",
                "lib/soundlibrary/filecache/CacheDatabase.cpp",
                "lib/filemanager/base/BackupMeta.h",
                "lib/filemanager/base/BackupMeta.cpp",
                "lib/filemanager/bundle/BundleMeta.h",
                "lib/filemanager/bundle/BundleMeta.cpp",
                // The compiled-in layouts, a layout written in code, the layouts' pictures in the
                // memory file system and the icons compiled into the program: no one changes them
                // after the build.
                "app/controls/EmbeddedLayouts.cpp",
                "app/controls/HiddenControl.cpp",
                "Src/Tab/Simple/SimpleControls.cpp",
                "lib/widget/art/ArtProvider.cpp",
                // Pictures of the program's installed resources folder, which only whoever
                // installs the program can change.
                "app/controls/Tooltip.cpp",
                // The project's own writers: the atomic writer (which opens its folder to sync it),
                // the download into its temporary file, and the copy of a file's bytes, which
                // reads nothing of what they hold.
                "lib/foundation/filesystem/AtomicFile.cpp",
                "lib/soundlibrary/HttpDownload.cpp",
                "lib/foundation/filesystem/FileCopy.cpp",
            },
        .m_why = "a file a user, the instrument or a server can change is read only by the bounded readers "
                 "listed in tools/layercheck/ReaderRule.cpp",
    };
}

} // namespace LayerCheck
