#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZGlobalProgressInitXML();
    resVZImportViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZViewInitXML();
    resVZPnlConfigDialogInitXML();
    resVZPnlMultiSampleInitXML();
    resVZTopPanelInitXML();
    resVZPnlUSBDeviceListInitXML();
}
