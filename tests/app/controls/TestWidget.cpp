/*
 * Supplies the run-time class information that CTestWidget's header declares.
 */
#include "tests/app/controls/TestWidget.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTestWidget, CWidgetBase);
