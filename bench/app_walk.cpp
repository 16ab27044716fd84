// The app as main() starts it, walked by a user who taps the one company profile once the
// company screen has come, and signs in as the demo manager once the login screen has:
// for the peak memory on the main menu. Traced as the app is (REVEZ_TRACE,
// REVEZ_QUIT_AFTER=MainMenu_view).
//
//   revezezazid_walk --profile "NAME|SERVER|CUSTOMER"
#include "CompanySelect_View.h"
#include "FrameTrace.h"
#include "KeyVault.h"
#include "Login_View.h"
#include "Platform.h"
#include "RevezEzazidv1.h"
#include "revez_qml_plugins.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

namespace {

// Long enough for the screen's transition (220 ms) to end, as a user would wait.
constexpr int kLookMs = 500;

} // namespace

int main(int argc, char *argv[])
{
    RevezEzazidv1::applyDisplaySettings();
    QGuiApplication app(argc, argv);
    RevezEzazidv1::nameApplication();
    const QStringList args = app.arguments();
    const qsizetype profile = args.indexOf(QStringLiteral("--profile"));
    if (profile < 0 || profile + 1 >= args.size())
        return 2;
    RevezEzazidv1::configureDensity(QGuiApplication::primaryScreen());
    // As main() adds it: once the store's key is there, before the first read.
    const QString given = args.at(profile + 1);
    whenKeyReady(Platform::keyVault(), &app, [given] { RevezEzazidv1::addDemoProfile(given); });

    RevezEzazidv1 shell;
    Navigator *navigator = shell.navigator();
    QQmlApplicationEngine engine;
    QQuickWindow *window = shell.showWindow(engine);
    if (!window)
        return 1;
    FrameTrace trace(navigator);
    trace.attach(window);

    const QString password =
        qEnvironmentVariable("REVEZ_DEMO_PASSWORD", QStringLiteral("demo1234"));
    QObject::connect(navigator, &Navigator::topChanged, &app, [navigator, password] {
        QPointer<Screen> top = navigator->top();
        QTimer::singleShot(kLookMs, top, [top, password] {
            if (auto *companies = qobject_cast<CompanySelect_View *>(top.data())) {
                // The profiles are read once the store's key has come, which may be after
                // the screen (a keychain that does not answer takes its time out).
                if (companies->profileCount() > 0) {
                    companies->companyListClickHandler(0);
                } else {
                    auto *once = new QObject(companies);
                    QObject::connect(companies, &CompanySelect_View::profilesChanged, once,
                                     [companies, once] {
                                         if (companies->profileCount() == 0)
                                             return;
                                         once->deleteLater();
                                         companies->companyListClickHandler(0);
                                     });
                }
            } else if (auto *login = qobject_cast<Login_View *>(top.data())) {
                login->spiCompanySelectionChangeHandler(0);
                login->setTxtUsername(QStringLiteral("manager"));
                login->setTxtPassword(password);
                login->loginButtonClickHandler();
            }
        });
    });
    // A walk that does not reach the main menu fails.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}
