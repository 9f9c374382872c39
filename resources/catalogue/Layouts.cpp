#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZGlobalProgressInitXML();
    resVZMapViewInitXML();
    resVZPnlWaveGraphInitXML();
    resVZWaveViewStartInitXML();
    resVZPnlMultiSampleInitXML();
    resVZTopPanelInitXML();
    resVZPnlSampLibStyleInitXML();
    resVZPnlUSBDeviceListInitXML();
}
