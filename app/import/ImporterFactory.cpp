/*
 * Picks the importer for a file type; the caller owns the new object and gets null for other
 * types.
 */
#include "app/import/ImporterAudio.h"
#include "app/import/ImporterSECT.h"

CImporter* CImporterFactory::CreateImporter(EFileType type) {
    switch (type) {
    case EFileType::Audio:
    case EFileType::RUMB:
        return new CImporterAudio;
    case EFileType::Sect:
        return new CImporterSECT;
    default:
        return nullptr;
    }
}
