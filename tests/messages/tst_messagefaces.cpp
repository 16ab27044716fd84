#include "AccessibleProbe.h"
#include "FaceTestMain.h"
#include "MessageScreens.h"
#include "revez_qml_plugins.h"

// The message and clock-in faces over their real screens, signed in to a scripted server,
// with a probe of what screen readers get (the singleton `Probe`).
class MessageFacesSetup : public FaceTestSetup
{
public:
    MessageFacesSetup()
        : FaceTestSetup(MessageScreens::registerAll)
    {
        qmlRegisterSingletonInstance("Revez.TestSupport", 1, 0, "Probe", &m_probe);
    }

private:
    AccessibleProbe m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_messagefaces, MessageFacesSetup)
