#include "AccessibleProbe.h"
#include "EnquiryScreens.h"
#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

#include <QLocale>

// The enquiry faces over the real enquiry screens, signed in to a scripted server, with a
// probe of what screen readers get (the singleton `Probe` of Revez.Test) and figures
// written as in English.
class tst_enquiryfacesSetup : public FaceTestSetup
{
    Q_OBJECT

public:
    tst_enquiryfacesSetup() : FaceTestSetup(EnquiryScreens::registerAll)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qmlRegisterSingletonInstance("Revez.Test", 1, 0, "Probe", &m_probe);
    }

private:
    AccessibleProbe m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_enquiryfaces, tst_enquiryfacesSetup)
#include "tst_enquiryfaces.moc"
