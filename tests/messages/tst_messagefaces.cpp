#include "FaceTestMain.h"
#include "MessageScreens.h"
#include "revez_qml_plugins.h"

// The message and clock-in faces over their real screens, signed in to a scripted server.
REVEZ_FACE_TEST_MAIN(tst_messagefaces, MessageScreens::registerAll)
