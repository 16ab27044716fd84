#include "CatalogueScreens.h"
#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

// The catalogue's faces over their real logic, signed in to a scripted server.
REVEZ_FACE_TEST_MAIN(tst_cataloguefaces, CatalogueScreens::registerAll)
