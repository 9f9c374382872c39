#include "app/import/ImporterAudio.h"
#include "app/import/ImporterSECT.h"

CImporter* CImporterFactory::CreateImporter(EFileType type) {
    switch (type) {
    case Audio:
    case RUMB:
        return new CImporterAudio;
    case Sect:
        return new CImporterSECT;
    default:
        return nullptr;
    }
}
