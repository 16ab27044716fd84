#pragma once

#include "Screen.h"

#include <QJsonObject>
#include <QProperty>
#include <QString>

// Student time attendance: the student's identifier is typed (or read from the student's
// card by the camera) and Clock In sends it; the server's verdict shows as a tick or a
// cross with a status line, and the field is emptied for the next student. The screen
// shows its own loading overlay while the request is out and has no alert: a fault is
// told in the status line, keeping the identifier for another try.
class ClockIn_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    Q_PROPERTY(QString txtStudentID READ txtStudentID WRITE setTxtStudentID NOTIFY
                   txtStudentIDChanged BINDABLE bindableTxtStudentID)
    Q_PROPERTY(bool clockInEnabled READ clockInEnabled NOTIFY txtStudentIDChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    // "" until the first verdict, then "Accepted" (the tick) or "Refused" (the cross).
    Q_PROPERTY(QString verdict READ verdict NOTIFY verdictChanged)
    Q_PROPERTY(bool scannerOpen READ scannerOpen NOTIFY scannerOpenChanged)

public:
    ClockIn_View(Navigator *navigator, const QVariant &data);

    static QString clockInPath() { return QStringLiteral("attendance/clockIn"); }
    static QString noConnectionText()
    {
        return QStringLiteral("Please check your internet connection");
    }
    static QString notWholeNumberText()
    {
        return QStringLiteral("Student ID must be a whole number");
    }

    QString txtStudentID() const { return m_typed; }
    void setTxtStudentID(const QString &text) { m_typed = text; }
    QBindable<QString> bindableTxtStudentID() { return &m_typed; }
    bool clockInEnabled() const { return !m_typed.value().isEmpty(); }
    QString statusMessage() const { return m_status; }
    QString verdict() const { return m_verdict; }
    bool scannerOpen() const { return m_scannerOpen; }

    Q_INVOKABLE void clockInButtonClickHandler();
    // The scanner: opened by its button, closed by the first code read (which fills the
    // field), by its Cancel or by the back key.
    Q_INVOKABLE void scannerButtonClickHandler();
    Q_INVOKABLE void scanDoneHandler(const QString &code);
    Q_INVOKABLE void scanCancelHandler();

    // A finger move leaves the setting panel open on this screen.
    bool backKeyHandler() override;

signals:
    void txtStudentIDChanged();
    void statusMessageChanged();
    void verdictChanged();
    void scannerOpenChanged();

private:
    void verdictHandler(const QJsonObject &reply, bool accepted);
    void faultHandler();
    void setStatus(const QString &text) { m_status = text; }
    void setVerdict(const QString &verdict) { m_verdict = verdict; }
    void setScannerOpen(bool open) { m_scannerOpen = open; }

    Q_OBJECT_BINDABLE_PROPERTY(ClockIn_View, QString, m_typed, &ClockIn_View::txtStudentIDChanged)
    // The identifier as it was typed for the request out, and as the number it sends.
    QString m_sentTyped;
    qint32 m_sentCode = 0;
    Q_OBJECT_BINDABLE_PROPERTY(ClockIn_View, QString, m_status, &ClockIn_View::statusMessageChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ClockIn_View, QString, m_verdict, &ClockIn_View::verdictChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ClockIn_View, bool, m_scannerOpen, false,
                                         &ClockIn_View::scannerOpenChanged)
};
