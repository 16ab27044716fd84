#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

// The lookup selector's panel over its real logic, signed in to a scripted server.
REVEZ_FACE_TEST_MAIN(tst_lookupface, nullptr)
