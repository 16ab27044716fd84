#pragma once

#include "StateNames.h"

#include <QCamera>
#include <QFutureWatcher>
#include <QImage>
#include <QMediaCaptureSession>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

// The scanner's logic: finds the camera, runs it, reads its frames on a thread of its own
// and reports the first code it reads, once, as "done"; then the camera stops.
//
// One frame is read at a time: a frame that comes while another is being read is dropped,
// never queued, so the reader always works on a fresh picture and the camera's buffers
// are handed back at once.
//
// States: "idle" (made, not started), "scanning" (the camera runs), "unavailable" (no
// camera, or it would not run; `message` says which), "done" (a code was read).
class CodeScanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Where the camera's picture goes: the viewfinder's sink. Without one the scanner
    // keeps a sink of its own.
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)

public:
    explicit CodeScanner(QObject *parent = nullptr);
    ~CodeScanner() override;

    QString state() const { return m_state; }
    QString message() const { return m_message; }
    // A frame is being read.
    bool busy() const { return m_busy; }
    QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);

    // Frames dropped because another was being read, or because a code was already read.
    int droppedFrames() const { return m_dropped; }

    static QString noCameraText() { return QStringLiteral("No camera found"); }
    static QString cameraFailedText() { return QStringLiteral("The camera could not be started"); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    // The camera's frames come here; tests hand frames and pictures in directly.
    void offerFrame(const QVideoFrame &frame);
    Q_INVOKABLE void offerImage(const QImage &image);

signals:
    void stateChanged();
    void messageChanged();
    void busyChanged();
    void videoSinkChanged();
    void done(const QString &code);

private:
    void setState(const QString &state) { m_state = state; }
    void setMessage(const QString &message) { m_message = message; }
    void setBusy(bool busy) { m_busy = busy; }
    void read(std::function<std::optional<QString>()> job);
    void readFinished();
    void connectSink();
    void stopCamera();
    void cameraFailed();

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(CodeScanner, QString, m_state, QString(StateName::idle),
                                         &CodeScanner::stateChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CodeScanner, QString, m_message, &CodeScanner::messageChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(CodeScanner, bool, m_busy, false,
                                         &CodeScanner::busyChanged)
    int m_dropped = 0;
    // Raised by every start and stop, so a read that was under way then is not reported.
    quint64 m_session = 0;
    quint64 m_readSession = 0;

    // The read under way; it goes with this object, and what it finds with it.
    QFutureWatcher<std::optional<QString>> m_reading;
    QMediaCaptureSession m_capture;
    std::unique_ptr<QCamera> m_camera;
    QPointer<QVideoSink> m_sink;
    std::unique_ptr<QVideoSink> m_ownSink;
    QMetaObject::Connection m_frames;
};
