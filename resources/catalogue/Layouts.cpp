#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZEqViewInitXML();
    resVZGlobalProgressInitXML();
    resVZImportViewInitXML();
    resVZMapViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZWaveViewStartInitXML();
    resVZWaveViewStart2ndInitXML();
    resVZWaveViewLoopInitXML();
    resVZPnlAudioDialogInitXML();
    resVZPnlMultiSampleInitXML();
    resVZPnlSmartImportInitXML();
    resVZSimpleInitXML();
    resVZTopPanelInitXML();
    resVZPnlSampLibStyleInitXML();
    resVZPnlUSBDeviceListInitXML();
}
