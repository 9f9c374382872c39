/*
 * Runs the layout sets' registration functions one after another, so the order of these calls is
 * the order of registration; a function that is declared in the header but not called here takes
 * no part.
 */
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
    resVZViewInitXML();
    resVZWaveViewStartInitXML();
    resVZWaveViewStart2ndInitXML();
    resVZWaveViewLoopInitXML();
    resVZPnlAudioDialogInitXML();
    resVZPnlConfigDialogInitXML();
    resVZPnlMultiSampleInitXML();
    resVZPnlSmartImportInitXML();
    respnlSynthInitXML();
    resVZSimpleInitXML();
    resVZTopPanelInitXML();
    resVZPnlSampLibStyleInitXML();
    resVZPnlUSBDeviceListInitXML();
    resMainFrameInitXML();
}
