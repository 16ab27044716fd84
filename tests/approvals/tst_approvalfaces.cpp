#include "ApprovalScreens.h"
#include "FaceTestMain.h"
#include "revez_qml_plugins.h"

#include <QLocale>

// The approval faces over the real approval screens, signed in to a scripted server, with
// amounts written as in English.
class tst_approvalfacesSetup : public FaceTestSetup
{
    Q_OBJECT

public:
    tst_approvalfacesSetup()
        : FaceTestSetup(ApprovalScreens::registerAll)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_approvalfaces, tst_approvalfacesSetup)
#include "tst_approvalfaces.moc"
