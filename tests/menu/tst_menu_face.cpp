#include "FaceTestMain.h"
#include "MenuScreens.h"
#include "revez_qml_plugins.h"

// The main menu face over its real logic, above a stand-in for the company selection.
REVEZ_FACE_TEST_MAIN_ON(tst_menu_face, MenuScreens::registerAll, "CompanySelect_View")
