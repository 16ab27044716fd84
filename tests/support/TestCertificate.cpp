/*
 * Runs the openssl tool to write a key and a self-signed certificate into a temporary folder, then
 * loads both files into Qt's own types. make() has to return true before certificate() and key()
 * are of use; each way it can fail leaves a reason in error().
 */
#include "TestCertificate.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

bool TestCertificate::make()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        m_error = QStringLiteral("openssl is needed to make the test's certificate");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the certificate");
        return false;
    }
    QProcess make;
    make.start(openssl,
               {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                "subjectAltName=IP:127.0.0.1", "-keyout", keyFile(), "-out", certificateFile()});
    // waitForFinished() is also false when the process never started, and the error text, taken
    // from stderr, can then be empty.
    if (!make.waitForFinished(30000) || make.exitStatus() != QProcess::NormalExit ||
        make.exitCode() != 0) {
        m_error = QString::fromLocal8Bit(make.readAllStandardError());
        return false;
    }
    QFile key(keyFile());
    QFile certificate(certificateFile());
    if (!key.open(QIODevice::ReadOnly) || !certificate.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("openssl wrote no certificate");
        return false;
    }
    // The algorithm must match the "-newkey ec" above; QSslKey does not work it out from the file.
    m_key = QSslKey(key.readAll(), QSsl::Ec);
    m_certificate = QSslCertificate(certificate.readAll());
    if (m_key.isNull() || m_certificate.isNull()) {
        m_error = QStringLiteral("the certificate or key openssl wrote does not read");
        return false;
    }
    return true;
}
