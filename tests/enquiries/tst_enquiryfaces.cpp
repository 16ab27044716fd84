#include "EnquiryScreens.h"
#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

#include <QLocale>

// The enquiry faces over the real enquiry screens, signed in to a scripted server, with
// figures written as in English.
class tst_enquiryfacesSetup : public FaceTestSetup
{
    Q_OBJECT

public:
    tst_enquiryfacesSetup()
        : FaceTestSetup(EnquiryScreens::registerAll)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_enquiryfaces, tst_enquiryfacesSetup)
#include "tst_enquiryfaces.moc"
