#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZGlobalProgressInitXML();
    resVZImportViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZWaveViewStart2ndInitXML();
    resVZWaveViewLoopInitXML();
    resVZViewInitXML();
    resVZPnlConfigDialogInitXML();
    resVZPnlMultiSampleInitXML();
    resVZTopPanelInitXML();
    resVZPnlUSBDeviceListInitXML();
}
