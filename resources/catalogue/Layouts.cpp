#include "resources/catalogue/Layouts.h"

void resXML_Init() {
    resVZPnlGraphXAxisManager_MacInitXML();
    resVZPnlGraphYAxisManager_MacInitXML();
    resVZEncodeViewInitXML();
    resVZGlobalProgressInitXML();
    resVZPnlWaveGraphInitXML();
    resVZWaveViewStart2ndInitXML();
    resVZWaveViewLoopInitXML();
    resVZPnlMultiSampleInitXML();
    resVZTopPanelInitXML();
    resVZPnlUSBDeviceListInitXML();
}
