#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZGlobalProgressInitXML();
    resVZMapViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZWaveViewStartInitXML();
    resVZImportViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZWaveViewStart2ndInitXML();
    resVZWaveViewLoopInitXML();
    resVZViewInitXML();
    resVZPnlConfigDialogInitXML();
    resVZPnlMultiSampleInitXML();
    resVZSimpleInitXML();
    resVZTopPanelInitXML();
    resVZPnlSampLibStyleInitXML();
    resVZPnlUSBDeviceListInitXML();
}
