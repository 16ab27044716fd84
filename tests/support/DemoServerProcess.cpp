#include "DemoServerProcess.h"

#include "ShareData.h"

#include <QElapsedTimer>
#include <QRegularExpression>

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
