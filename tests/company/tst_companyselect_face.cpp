#include "CompanyScreens.h"
#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

// The company selection face over its real logic; the screen is opened by each test as the
// bottom of the stack, once the store holds that test's profiles.
REVEZ_FACE_TEST_MAIN_ON(tst_companyselect_face, CompanyScreens::registerAll, "")
