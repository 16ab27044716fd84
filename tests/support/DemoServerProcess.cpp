#include "DemoServerProcess.h"

#include "IdValue.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "PasswordCodec.h"
#include "ServerRequest.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// One exchange outside any screen, as the sign-in makes it; empty when it failed.
QJsonObject call(const QString &server, const QString &path, const ServerRequest::Fields &fields)
{
    ServerRequest request(path);
    QSignalSpy replied(&request, &ServerRequest::replied);
    QSignalSpy faulted(&request, &ServerRequest::faulted);
    request.send(server, fields);
    if (!QTest::qWaitFor([&] { return replied.count() + faulted.count() > 0; }, 15000))
        return QJsonObject();
    return replied.isEmpty() ? QJsonObject() : replied.first().first().toJsonObject();
}

} // namespace

DemoServerProcess::DemoServerProcess(const QString &program) : m_program(program) { }

DemoServerProcess::~DemoServerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool DemoServerProcess::start()
{
    if (!m_data.isValid()) {
        m_error = QStringLiteral("no temporary folder for the demo database");
        return false;
    }
    m_process.setProgram(m_program);
    // The secret goes by the environment, not the command line that others can read.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REVEZ_APP_SECRET"), ShareData::appSecret());
    m_process.setProcessEnvironment(env);
    m_process.setArguments({ QStringLiteral("--port"), QStringLiteral("0"),
                             QStringLiteral("--data"), m_data.path() });
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("^listening on http://(\\S+)"));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains('\n') && clock.elapsed() < 20000
           && m_process.state() == QProcess::Running) {
        if (m_process.waitForReadyRead(200))
            out += m_process.readAllStandardOutput();
    }
    const auto m = listening.match(QString::fromUtf8(out));
    if (!m.hasMatch()) {
        m_error = QString::fromUtf8(out + m_process.readAllStandardError());
        return false;
    }
    m_address = m.captured(1);
    return true;
}

QString DemoServerProcess::demoPassword()
{
    const QString fromEnv = qEnvironmentVariable("REVEZ_DEMO_PASSWORD");
    return fromEnv.isEmpty() ? QStringLiteral("demo1234") : fromEnv;
}

bool DemoServerProcess::signIn(const QString &user)
{
    const QJsonObject registered = call(m_address, QStringLiteral("companyRegister"),
                                        {{QStringLiteral("cust_id"), QStringLiteral("DEMO01")},
                                         ServerRequest::secretField()});
    if (!ServerRequest::isSuccess(registered)) {
        m_error = QStringLiteral("registration failed");
        return false;
    }
    const QJsonObject company = registered.value("company_list").toArray().first().toObject();
    const QString compId = IdValue::text(company.value("comp_id"));
    const QJsonObject signedIn = call(m_address, QStringLiteral("authenticationWithMenu"),
                                      {{QStringLiteral("username"), user},
                                       {QStringLiteral("password"), PasswordCodec::encode(demoPassword())},
                                       {QStringLiteral("comp_id"), compId},
                                       ServerRequest::secretField()});
    if (!ServerRequest::isSuccess(signedIn)) {
        m_error = signedIn.value("message").toString();
        return false;
    }
    ShareData *share = ModelLocator::instance()->shareData();
    share->setServer(m_address);
    share->setComp_id(compId);
    const QString userDir = signedIn.value("user_program_dir").toString();
    share->setProgram_dir(userDir.isEmpty() ? company.value("comp_program_dir").toString() : userDir);
    share->setUser_no(IdValue::asNumber(signedIn.value("user_no")).value_or(0));
    share->setUser_role(IdValue::asNumber(signedIn.value("user_role")).value_or(0));
    return true;
}

std::unique_ptr<Navigator> DemoServerProcess::navigator(const std::function<void(Navigator &)> &registerScreens)
{
    auto nav = std::make_unique<Navigator>();
    registerScreens(*nav);
    nav->setFallback(QUrl(), [](Navigator *n, const QVariant &d) -> Screen * { return new StubScreen(n, d); });
    nav->push(QStringLiteral("MainMenu_view"));
    return nav;
}
