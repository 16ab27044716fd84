#include "ApprovalScreens.h"
#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

// The approval faces over the real approval screens, signed in to a scripted server.
REVEZ_FACE_TEST_MAIN(tst_approvalfaces, ApprovalScreens::registerAll)
