#include "AccessibleProbe.h"
#include "FaceTestMain.h"
#include "ReportScreens.h"
#include "revez_qml_plugins.h"

// The report query form's face over its real logic, with a probe of what screen readers
// get (Revez.Test's Probe) beside the signed-in fixture.
class Setup : public FaceTestSetup
{
    Q_OBJECT

public:
    Setup() : FaceTestSetup(ReportScreens::registerAll)
    {
        qmlRegisterSingletonInstance("Revez.Test", 1, 0, "Probe", &m_probe);
    }

private:
    AccessibleProbe m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_reportfaces, Setup)

#include "tst_reportfaces.moc"
