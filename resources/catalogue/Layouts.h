#pragma once

// The registration of each embedded layout set (its layout and the icons it
// shows), named after its layout. A set joins with the panel that loads it: its
// line in CMakeLists.txt, its function here and its call in resXML_Init, in the
// application's order of registration.
void resVZPnlGraphXAxisManager_MacInitXML();
void resVZPnlGraphYAxisManager_MacInitXML();
void resVZEncodeViewInitXML();
void resVZEqViewInitXML();
void resVZGlobalProgressInitXML();
void resVZImportViewInitXML();
void resVZMapViewInitXML();
void resVZPnlWaveGraphInitXML();
void resVZViewInitXML();
void resVZWaveViewStartInitXML();
void resVZWaveViewStart2ndInitXML();
void resVZWaveViewLoopInitXML();
void resVZPnlAudioDialogInitXML();
void resVZPnlConfigDialogInitXML();
void resVZPnlMultiSampleInitXML();
void resVZPnlSmartImportInitXML();
void respnlSynthInitXML();
void resVZSimpleInitXML();
void resVZTopPanelInitXML();
void resVZPnlSampLibStyleInitXML();
void resVZPnlUSBDeviceListInitXML();
void resMainFrameInitXML();
// Registered by nothing: no window shows it.
void resVZInstrumentViewInitXML();

// Registers every set, in the application's order; once, at start-up, before the
// first window.
void resXML_Init();
