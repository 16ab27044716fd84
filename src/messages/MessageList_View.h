#pragma once

#include "ListScreen.h"

#include <QColor>
#include <QJsonValue>
#include <QTimer>

// The broadcast messages the server holds for the signed-in user and role, each row in
// its importance's colour and bold while unread. Opening a message marks it read on the
// server (once, whatever the server answers; the row shows it read at once) and slides
// in a reading panel in the message's colour. The reading panel and the setting panel
// are the screen's two sliding panels; the back key closes either before it leaves.
class MessageList_View : public ListScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    // What the reading panel shows of the opened message.
    Q_PROPERTY(QString msg_sender_name READ msg_sender_name NOTIFY readingChanged)
    Q_PROPERTY(QString msg_title READ msg_title NOTIFY readingChanged)
    Q_PROPERTY(QString msg_message READ msg_message NOTIFY readingChanged)
    Q_PROPERTY(QString msg_startdate READ msg_startdate NOTIFY readingChanged)
    Q_PROPERTY(QString msg_enddate READ msg_enddate NOTIFY readingChanged)
    Q_PROPERTY(QString msg_day_count READ msg_day_count NOTIFY readingChanged)
    Q_PROPERTY(QColor ClrBackground READ ClrBackground NOTIFY readingChanged)

public:
    MessageList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
    static QString readMarkPath() { return QStringLiteral("message/updateRead"); }
    // How long the reading panel stays open before a finger move may close it.
    static constexpr int kMoveCloseDelayMs = 400;

    // The number 1 and the text "1" are read; anything else, or nothing, is unread.
    static bool isRead(const QJsonValue &msgRead);
    // The importance's colour, by the level's value ("2" and 2 alike); a level other than
    // 1, 2 or 3 takes level 1's.
    // The level's name, told beside its colour: "Normal", "Important", "Urgent".
    static QString levelName(const QJsonValue &level);
    static QColor levelColour(const QJsonValue &level);
    // A date as the panel shows it: its first 10 characters ("2024-03-05 08:30:00" gives
    // "2024-03-05").
    static QString shortDate(const QJsonValue &date);

    QString msg_sender_name() const { return m_sender; }
    QString msg_title() const { return m_title; }
    QString msg_message() const { return m_message; }
    QString msg_startdate() const { return m_start; }
    QString msg_enddate() const { return m_end; }
    QString msg_day_count() const { return m_dayCount; }
    QColor ClrBackground() const { return m_background; }

    void mainAreaMoveHandler() override;
    bool backKeyHandler() override;

signals:
    void readingChanged();

protected:
    void stateChangeCompleted(const QString &state) override;
    void rowTapped(int row, const QJsonObject &data) override;

private:
    QString m_markId; // the message being marked read, for the request's fields
    QTimer *m_moveDelay;

    QString m_sender;
    QString m_title;
    QString m_message;
    QString m_start;
    QString m_end;
    QString m_dayCount;
    QColor m_background;
};
