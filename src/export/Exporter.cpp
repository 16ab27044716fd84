/*
 * Runs one export at a time on a worker thread and reports it through changed and finished. saveTo
 * asks the setup for a job, starts it and starts the timer; showProgress turns the tally into a
 * message, and done ends the run with the share or the error. The tally and the error text are
 * shared with the job, so they stay valid if the exporter goes first.
 */
#include "Exporter.h"

#include "Platform.h"
#include "Sharer.h"

#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

Exporter::Exporter(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{
    m_progress.setSingleShot(false);
    m_progress.setTimerType(Qt::CoarseTimer);
    connect(&m_progress, &QTimer::timeout, this, &Exporter::showProgress);
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, &Exporter::done);
}

Exporter::~Exporter()
{
    // The job holds copies of its rows and writes whole or not at all; it may end alone.
    m_watcher.disconnect(this);
}

QUrl Exporter::folder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void Exporter::saveTo(const QUrl &file)
{
    // A second save is refused while one runs, since the path, tally and message belong to a
    // single run.
    if (busy() || !m_setup.prepare)
        return;
    m_path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (m_path.isEmpty())
        return;
    m_tally = std::make_shared<Tally>();
    m_error = std::make_shared<QString>();
    m_failed = false;
    m_message.clear();
    // Called here, before the worker starts, so that the screen's data is read on this thread.
    Job job = m_setup.prepare();
    m_watcher.setFuture(QtConcurrent::run([job, path = m_path, tally = m_tally, error = m_error] {
        return job(path, *tally, error.get());
    }));
    // The first tick comes once the write has gone on for a moment; quick ones say nothing.
    m_progress.start(kProgressAfterMs);
    emit changed();
}

void Exporter::showProgress()
{
    if (!busy())
        return;
    // A total of zero means that the job does not count rows or has not begun to.
    const int total = m_tally->total.load();
    const int done = m_tally->done.load();
    const QLocale locale;
    m_message = total > 0 ? QStringLiteral("Writing %1 of %2 rows…")
                                .arg(locale.toString(done), locale.toString(total))
                          : QStringLiteral("Writing %1…").arg(QFileInfo(m_path).fileName());
    // The first tick waits 300 ms; from here the line is renewed each 100 ms until saveTo starts
    // the timer afresh.
    m_progress.setInterval(100);
    emit changed();
}

void Exporter::done()
{
    m_progress.stop();
    // The future has finished by now, so this does not block.
    const bool saved = m_watcher.result();
    const QString name = QFileInfo(m_path).fileName();
    if (saved) {
        m_failed = false;
        m_message = QStringLiteral("Saved %1").arg(name);
        Platform::sharer().share(m_path, m_setup.mimeType);
    } else {
        m_failed = true;
        m_message = QStringLiteral("Could not save %1: %2").arg(name, *m_error);
    }
    // The new state is announced first, so that whoever hears finished can already read it.
    emit changed();
    emit finished(saved);
}
