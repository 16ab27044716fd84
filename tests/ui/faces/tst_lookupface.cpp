#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

// The shared faces over real logic (the lookup selector), signed in to a scripted server.
REVEZ_FACE_TEST_MAIN(tst_lookupface, nullptr)
