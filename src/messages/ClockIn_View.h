#pragma once

#include "Screen.h"

#include <QJsonObject>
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

    Q_PROPERTY(
        QString txtStudentID READ txtStudentID WRITE setTxtStudentID NOTIFY txtStudentIDChanged)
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
    void setTxtStudentID(const QString &text);
    bool clockInEnabled() const { return !m_typed.isEmpty(); }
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
    void setStatus(const QString &text);
    void setVerdict(const QString &verdict);
    void setScannerOpen(bool open);

    QString m_typed;
    // The identifier as it was typed for the request out, and as the number it sends.
    QString m_sentTyped;
    qint32 m_sentCode = 0;
    QString m_status;
    QString m_verdict;
    bool m_scannerOpen = false;
};
