/*
 * Runs a demo server as a child process and drives the app's core against it, either by direct
 * requests or by calling screen handlers by name. start() launches the program and reads its
 * address from the first output line; call(), storeProfile() and the sign-in steps use that
 * address, so they come after it. signIn() fills the shared state, menu included, and openMenu()
 * later reads that menu to work out which rows to tap. Steps that can go wrong return false
 * through fail(), which keeps the reason. The waits turn the event loop, so a Qt application must
 * exist.
 */
#include "DemoServerProcess.h"

#include "Clock.h"
#include "IdValue.h"
#include "ModelLocator.h"
#include "PasswordCodec.h"
#include "Platform.h"
#include "RowModel.h"
#include "ShareData.h"
#include "StateHolder.h"
#include "cls_LocalStore.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

const QString kMenuScreen = QStringLiteral("MainMenu_view");

// Goes through IdValue::text() rather than a plain toString(), which would give an empty string
// for a JSON number.
QString nameOf(const QJsonObject &record)
{
    return IdValue::text(record.value(QLatin1String("tmm_name")));
}

// The names from the top level of the menu down to the record named `name`; empty when
// the menu has none.
QStringList pathTo(const QJsonArray &menu, const QString &name)
{
    // Gives the first matching record, or an empty object when none matches; the walk below takes
    // that empty object as its end.
    const auto find = [&menu](const std::function<bool(const QJsonObject &)> &match) {
        for (const QJsonValue &v : menu) {
            if (match(v.toObject()))
                return v.toObject();
        }
        return QJsonObject();
    };
    // Starts at the wanted record and climbs by matching tmm_parent to another record's tmm_no.
    // Each name is put in front, so for C inside B inside A the list grows as [C], [B, C], [A, B,
    // C]. A parent number that no record has ends the climb. When several records share the name,
    // the first one in the menu is used.
    QJsonObject record = find([&name](const QJsonObject &r) { return nameOf(r) == name; });
    QStringList path;
    // A menu is a tree; the bound only keeps a looped one from hanging the walk.
    while (!record.isEmpty() && path.size() < menu.size()) {
        path.prepend(nameOf(record));
        const QJsonValue parent = record.value(QLatin1String("tmm_parent"));
        record = find([&parent](const QJsonObject &r) {
            return IdValue::same(r.value(QLatin1String("tmm_no")), parent);
        });
    }
    return path;
}

// Null when another screen is on top, or when its "rows" property holds no RowModel; rowNamed()
// takes that null as a level without rows.
RowModel *menuRows(const Navigator &nav)
{
    return nav.topName() == kMenuScreen && nav.top()
        ? nav.top()->property("rows").value<RowModel *>()
        : nullptr;
}

// The match is exact and the first row wins; -1 stands for no such row as well as for no model.
int rowNamed(const RowModel *rows, const QString &name)
{
    for (int i = 0; rows && i < rows->count(); ++i) {
        if (rows->value(i, "tmm_name").toString() == name)
            return i;
    }
    return -1;
}

} // namespace

DemoServerProcess::DemoServerProcess(const QString &program)
    : m_program(program)
{ }

// The child is killed and waited for here, before the members go: m_data is destroyed after
// m_process, and its folder is the one the server keeps its data in.
DemoServerProcess::~DemoServerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// The paths are only stored; start() turns them into arguments, so a later call does not change a
// running server.
void DemoServerProcess::setTls(const QString &certificateFile, const QString &keyFile)
{
    m_cert = certificateFile;
    m_key = keyFile;
}

// Returns false so that a caller can record the reason and leave in one statement, as in "return
// fail(...)".
bool DemoServerProcess::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool DemoServerProcess::start()
{
    if (!m_data.isValid())
        return fail(QStringLiteral("no temporary folder for the demo database"));
    m_process.setProgram(m_program);
    // The secret goes by the environment, not the command line that others can read.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REVEZ_APP_SECRET"), ShareData::appSecret());
    // Only what this process is told: not a certificate the caller's shell names.
    env.remove(QStringLiteral("REVEZ_DEMO_CERT"));
    env.remove(QStringLiteral("REVEZ_DEMO_KEY"));
    m_process.setProcessEnvironment(env);
    // The app's day (the test clock in tests), so the server's data and the screens agree.
    if (!m_today.isValid())
        m_today = Platform::clock().today();
    // Port 0 leaves the choice of a free port to the system, which is why the real one has to be
    // read back from the output below. The date goes as ISO text, for example 2024-03-05.
    QStringList args {QStringLiteral("--port"),  QStringLiteral("0"),
                      QStringLiteral("--data"),  m_data.path(),
                      QStringLiteral("--today"), m_today.toString(Qt::ISODate)};
    if (!m_cert.isEmpty())
        args << QStringLiteral("--cert") << m_cert << QStringLiteral("--key") << m_key;
    m_process.setArguments(args);
    // Standard output stays free of error text, so that the listening line can be matched at its
    // very start; standard error is read only for the failure message.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        return fail(m_process.errorString());
    static const QRegularExpression listening(QStringLiteral("^listening on (https?)://(\\S+)"));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Output can come in pieces, so it is gathered until a line end, which keeps a port number
    // from being cut short. The short waits let the loop notice within about 200 ms that the
    // process has ended, instead of sitting out the 20 seconds.
    while (!out.contains('\n') && clock.elapsed() < 20000 &&
           m_process.state() == QProcess::Running) {
        if (m_process.waitForReadyRead(200))
            out += m_process.readAllStandardOutput();
    }
    // When the line did not come, whatever the program wrote on both channels becomes the error
    // text.
    const auto m = listening.match(QString::fromUtf8(out));
    if (!m.hasMatch())
        return fail(QString::fromUtf8(out + m_process.readAllStandardError()));
    // As a user types it: plain HTTP needs no scheme, TLS does.
    m_address = m.captured(1) == QLatin1String("https") ? QStringLiteral("https://") + m.captured(2)
                                                        : m.captured(2);
    return true;
}

QString DemoServerProcess::password()
{
    const QString fromEnv = qEnvironmentVariable("REVEZ_DEMO_PASSWORD");
    return fromEnv.isEmpty() ? QStringLiteral("demo1234") : fromEnv;
}

// The spies are attached before send(), so no signal is missed, and either one ends the wait. A
// fault and a timeout both give an empty object, so a caller cannot tell them apart.
QJsonObject DemoServerProcess::call(const QString &path, const ServerRequest::Fields &fields) const
{
    ServerRequest request(path);
    QSignalSpy replied(&request, &ServerRequest::replied);
    QSignalSpy faulted(&request, &ServerRequest::faulted);
    request.send(m_address, fields);
    if (!QTest::qWaitFor([&] { return replied.count() + faulted.count() > 0; }, kWaitMs))
        return QJsonObject();
    return replied.isEmpty() ? QJsonObject() : replied.first().first().toJsonObject();
}

// Two exchanges in order: the registration gives the company list, and the first company's comp_id
// goes into the sign-in. The shared state is touched only after both have succeeded, so a refused
// sign-in leaves it as it was.
bool DemoServerProcess::signIn(const QString &username)
{
    const QJsonObject registered =
        call(QStringLiteral("companyRegister"),
             {{QStringLiteral("cust_id"), QStringLiteral("DEMO01")}, ServerRequest::secretField()});
    if (!ServerRequest::isSuccess(registered))
        return fail(QStringLiteral("registration refused"));
    const QJsonObject company = registered.value("company_list").toArray().first().toObject();
    const QString compId = IdValue::text(company.value("comp_id"));
    const QJsonObject signedIn =
        call(QStringLiteral("authenticationWithMenu"),
             {{QStringLiteral("username"), username},
              {QStringLiteral("password"), PasswordCodec::encode(password())},
              {QStringLiteral("comp_id"), compId},
              ServerRequest::secretField()});
    if (!ServerRequest::isSuccess(signedIn))
        return fail(signedIn.value("message").toString());
    ShareData *share = ModelLocator::instance()->shareData();
    share->setServer(m_address);
    share->setCust_id(QStringLiteral("DEMO01"));
    share->setComp_id(compId);
    share->setComp_name(company.value("comp_name").toString());
    share->setUsername(username);
    // The user's own folder wins; the company's is the fallback when the reply has none or an
    // empty one.
    const QString userDir = signedIn.value("user_program_dir").toString();
    share->setProgram_dir(userDir.isEmpty() ? company.value("comp_program_dir").toString()
                                            : userDir);
    // A number that cannot be read becomes 0 instead of stopping the sign-in.
    share->setUser_no(IdValue::asNumber(signedIn.value("user_no")).value_or(0));
    share->setUser_role(IdValue::asNumber(signedIn.value("user_role")).value_or(0));
    share->setRole_name(IdValue::text(signedIn.value("role_name")));
    // openMenu() looks up its path in this array, so it depends on a sign-in having filled it.
    share->setMenu(signedIn.value("menu").toArray());
    return true;
}

// Writes the address that start() found, so the server must be running first.
void DemoServerProcess::storeProfile(const QString &companyName) const
{
    cls_LocalStore().writeCompanies({{QStringLiteral("company_name"), companyName},
                                     {QStringLiteral("server_address"), m_address},
                                     {QStringLiteral("cust_id"), QStringLiteral("DEMO01")}});
}

bool DemoServerProcess::signInOnScreens(Navigator &nav, const QString &username, int ms)
{
    // Describes the screen on top at the moment of failure; with an empty stack the state and the
    // alert are left blank. It returns fail()'s false, so each step can return it directly.
    const auto stayed = [&nav, this](const QString &wanted) {
        const Screen *top = nav.top();
        return fail(QStringLiteral("%1 stayed instead of %2, in state %3: %4")
                        .arg(nav.topName(), wanted, top ? top->state() : QString(),
                             top ? top->alert_detail() : QString()));
    };
    if (nav.topName() != QLatin1String("CompanySelect_View"))
        return stayed(QStringLiteral("CompanySelect_View"));
    // Row 0 is the first stored profile. The handler is called by its name, so renaming it on the
    // screen breaks this walk without a compile error.
    QMetaObject::invokeMethod(nav.top(), "companyListClickHandler", Q_ARG(int, 0));
    Screen *login = waitForScreen(nav, QStringLiteral("Login_View"), ms);
    if (!login)
        return stayed(QStringLiteral("Login_View"));
    // The company is chosen and both fields are filled before the click, in the order a user would
    // do it.
    QMetaObject::invokeMethod(login, "spiCompanySelectionChangeHandler", Q_ARG(int, 0));
    login->setProperty("txtUsername", username);
    login->setProperty("txtPassword", password());
    QMetaObject::invokeMethod(login, "loginButtonClickHandler");
    if (!waitForScreen(nav, kMenuScreen, ms))
        return stayed(kMenuScreen);
    return true;
}

std::unique_ptr<Navigator> DemoServerProcess::stack(std::initializer_list<Registrar> registrars,
                                                    const QString &bottom)
{
    auto nav = std::make_unique<Navigator>();
    // A screen no registrar gives is a bare frame: a walk passes over it.
    nav->setFallback(QUrl(), [](Navigator *n, const QVariant &d) { return new Screen(n, d); });
    for (const Registrar &r : registrars)
        r(*nav);
    // Pushed last, when the fallback and every registrar are in place, so that the bottom screen
    // can be made from them.
    nav->push(bottom);
    return nav;
}

// False when the row is not shown and also when the screen has no such handler. openMenu() reads
// the rows again right after a tap, without waiting, so it relies on the handler changing the
// level before it returns.
bool DemoServerProcess::tapMenuRow(Navigator &nav, const QString &name)
{
    const int row = rowNamed(menuRows(nav), name);
    return row >= 0 &&
        QMetaObject::invokeMethod(nav.top(), "menuListClickHandler", Q_ARG(int, row));
}

// Tries the level on show first, which is also how a "Back" row is tapped, since that need not be
// a record of the menu. Otherwise it finds the record's path, climbs to a level that shows part of
// it, and taps down from there.
bool DemoServerProcess::openMenu(Navigator &nav, const QString &name)
{
    if (!menuRows(nav))
        return fail(QStringLiteral("the main menu is not on top: ") + nav.topName());
    if (tapMenuRow(nav, name))
        return true;
    const QJsonArray menu = ModelLocator::instance()->shareData()->menu();
    const QStringList path = pathTo(menu, name);
    if (path.isEmpty())
        return fail(name + QStringLiteral(" is not in the menu"));
    // Up to the level that shows one of the record's folders (or the record), from wherever
    // the walk stands: the menu is no deeper than it has records, so that many Back rows do.
    qsizetype from = -1;
    for (qsizetype up = 0; up <= menu.size(); ++up) {
        // Searches from the deepest name up, to take the shortest way down. With the path [A, B,
        // C] and a level that shows B, from becomes 1 and the taps below are B, then C.
        for (qsizetype i = path.size() - 1; i >= 0 && from < 0; --i) {
            if (rowNamed(menuRows(nav), path.at(i)) >= 0)
                from = i;
        }
        // Stops climbing once a name is found, or when there is no Back row left to tap.
        if (from >= 0 || !tapMenuRow(nav, QStringLiteral("Back")))
            break;
    }
    if (from < 0)
        return fail(QStringLiteral("no level of the menu leads to ") + name);
    // Each tap on a folder must bring up the level that holds the next name; the last tap is on
    // the record itself.
    for (qsizetype i = from; i < path.size(); ++i) {
        if (!tapMenuRow(nav, path.at(i)))
            return fail(path.at(i) + QStringLiteral(" is not shown on the way to ") + name);
    }
    return true;
}

// The condition is tested at once, so a holder that has not begun its request passes immediately:
// start the action before calling this.
bool DemoServerProcess::settle(StateHolder *holder, int ms)
{
    return QTest::qWaitFor(
        [holder] { return holder->state() != QLatin1String("loading") && !holder->isBusy(); }, ms);
}
