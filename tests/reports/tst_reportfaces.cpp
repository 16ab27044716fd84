#include "FaceTestMain.h"
#include "ReportScreens.h"
#include "revez_qml_plugins.h"

// The report query form's face over its real logic.
REVEZ_FACE_TEST_MAIN(tst_reportfaces, ReportScreens::registerAll)
