#include "ApprovalScreens.h"
#include "FaceTestMain.h"
#include "MenuScreens.h"
#include "MessageScreens.h"
#include "WaitingCounts.h"
#include "revez_qml_plugins.h"

namespace {

// The menu's screens with the application's counts, made anew at every reset of the
// fixture (each test signs in afresh).
void registerWithCounts(Navigator &navigator)
{
    MenuScreens::registerAll(navigator);
    ApprovalScreens::registerAll(navigator);
    MessageScreens::registerAll(navigator);
    static WaitingCounts *counts = nullptr;
    WaitingCounts::setCurrent(nullptr);
    delete counts;
    counts = new WaitingCounts;
    ApprovalScreens::registerCounts(*counts);
    MessageScreens::registerCounts(*counts);
    WaitingCounts::setCurrent(counts);
}

} // namespace

// The main menu face with counts: what waits shows on the rows and folders, and the
// setting panel's switch turns the counting off.
REVEZ_FACE_TEST_MAIN_ON(tst_menu_counts_face, registerWithCounts, "CompanySelect_View")
