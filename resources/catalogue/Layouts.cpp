#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZEqViewInitXML();
    resVZGlobalProgressInitXML();
    resVZImportViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZWaveViewStart2ndInitXML();
    resVZWaveViewLoopInitXML();
    resVZPnlAudioDialogInitXML();
    resVZPnlMultiSampleInitXML();
    resVZPnlSmartImportInitXML();
    resVZTopPanelInitXML();
    resVZPnlUSBDeviceListInitXML();
}
