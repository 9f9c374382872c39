#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZGlobalProgressInitXML();
    resVZImportViewInitXML();
    resVZMapViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZViewInitXML();
    resVZWaveViewStartInitXML();
    resVZWaveViewStart2ndInitXML();
    resVZWaveViewLoopInitXML();
    resVZPnlConfigDialogInitXML();
    resVZPnlMultiSampleInitXML();
    resVZSimpleInitXML();
    resVZTopPanelInitXML();
    resVZPnlSampLibStyleInitXML();
    resVZPnlUSBDeviceListInitXML();
}
