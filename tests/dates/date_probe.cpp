// What a Qt program takes for now, and what a child it starts takes: for the runs on moved
// days, which check that the moved clock reaches Qt (it reads the time through libc) and
// the processes the tests start (the demo server).
#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (app.arguments().contains(QStringLiteral("--child"))) {
        std::printf("%s\n", qPrintable(now));
        return 0;
    }
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    if (!child.waitForFinished(20000) || child.exitCode() != 0)
        return 1;
    std::printf("%s\n%s", qPrintable(now), child.readAllStandardOutput().constData());
    return 0;
}
