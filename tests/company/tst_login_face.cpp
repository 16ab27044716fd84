#include "CompanyScreens.h"
#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

// The login face over its real logic, pushed over the company selection screen.
REVEZ_FACE_TEST_MAIN_ON(tst_login_face, CompanyScreens::registerAll, "CompanySelect_View")
