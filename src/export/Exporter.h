#pragma once

#include "CsvWriter.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>

// A screen's export of what it shows: the face asks where (a save dialog opened on the
// suggested name), the exporter writes the file off the interface thread, says how far it
// is when it takes longer than a moment, then hands the file to the device (on a desktop
// its own program for the type opens it) or says why it could not be saved. It sends
// nothing to the server: a job is made of what the screen already holds.
class Exporter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a logic")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QUrl folder READ folder CONSTANT)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    // Counts what is written, from the thread that writes.
    struct Tally
    {
        std::atomic<int> done {0};
        std::atomic<int> total {0};
    };
    // Writes the file at `path` on a worker thread; false with `error` set when it failed.
    using Job = std::function<bool(const QString &path, Tally &tally, QString *error)>;
    struct Setup
    {
        QString label; // "Export CSV"
        QString mimeType; // "text/csv"
        std::function<QString()> fileName;
        std::function<bool()> available;
        // Made on the interface thread, from copies of what the screen shows.
        std::function<Job()> prepare;
    };
    // How long a write goes on before the progress line shows.
    static constexpr int kProgressAfterMs = 300;

    explicit Exporter(Setup setup, QObject *parent = nullptr);
    ~Exporter() override;

    QString label() const { return m_setup.label; }
    QString fileName() const { return m_setup.fileName ? m_setup.fileName() : QString(); }
    // Where the save dialog opens: the user's documents.
    QUrl folder() const;
    bool available() const { return m_setup.available && m_setup.available() && !busy(); }
    bool busy() const { return m_watcher.isRunning(); }
    bool failed() const { return m_failed; }
    QString message() const { return m_message; }

    // Writes the export to the chosen file (a local file address or path).
    Q_INVOKABLE void saveTo(const QUrl &file);
    // What the screen shows has changed: availability and the suggested name are read again.
    void refresh() { emit changed(); }
    // Waits for a write under way (tests, and a screen that must not leave it half told).
    void waitForFinished() { m_watcher.waitForFinished(); }

signals:
    void changed();
    // A write has ended, saved (and handed to the device) or not.
    void finished(bool saved);

private:
    void showProgress();
    void done();

    Setup m_setup;
    QFutureWatcher<bool> m_watcher;
    QTimer m_progress;
    std::shared_ptr<Tally> m_tally;
    std::shared_ptr<QString> m_error;
    QString m_path;
    QString m_message;
    bool m_failed = false;
};
