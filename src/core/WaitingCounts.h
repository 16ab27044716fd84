#pragma once

#include "JsonRows.h"
#include "ListScreen.h"
#include "RowModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Notifier;
class StateHolder;

// How many things wait in the lists the main menu opens (documents for approval, unread
// messages), asked of the server by the very list request each list screen sends, with
// its fields. The server has no push, so it is asked politely:
//
// - at most once per list per kIntervalMs, with up to kJitterMs added at random, when the
//   main menu shows, when the application comes back to the foreground, and at the
//   wake-ups of a timer while it is signed in; after a fault, not again for 5, 10, 20, 40,
//   then 60 minutes;
// - never while signed out, never two at once for one list, never for a list the menu does
//   not offer, never while "Check for new items" is off (kept per profile in the store);
// - in the background only where notifications can be shown.
//
// Every time is read from the platform's clock; the timer only wakes it to look. A count
// that cannot be had is -1, shown as nothing. When a count grows while the window is not
// active, the list's notification is shown (one per list, replaced); activating it asks
// for that list (openRequested).
class WaitingCounts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application")

    // "Check for new items", for the signed-in profile.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    static constexpr qint64 kIntervalMs = 5 * 60 * 1000;
    static constexpr qint64 kJitterMs = 30 * 1000;
    static constexpr qint64 kMaxBackOffMs = 60 * 60 * 1000;
    // How often the timer wakes it to look for what is due.
    static constexpr int kWakeMs = 20 * 1000;

    // One list, by the menu type that opens it.
    struct Source
    {
        QString type; // the menu record's `tmm_type`
        ListScreen::Setup list; // the list screen's own setup: path, fields, rows
        // Whether a row of the reply waits (a message still unread); every row unless given.
        std::function<bool(const QJsonObject &row)> waits = {};
        // The notification's text for a count ("2 documents wait for your approval").
        std::function<QString(int count)> message = {};
    };

    // `notifier` may be null: no notifications, and nothing asked in the background.
    explicit WaitingCounts(Notifier *notifier = nullptr, QObject *parent = nullptr);
    ~WaitingCounts() override;

    // The application's counts, read by the main menu; null where none is kept (then the
    // menu shows no counts and offers no switch).
    static WaitingCounts *current();
    static void setCurrent(WaitingCounts *counts);

    void addSource(const Source &source);
    QStringList types() const;
    // The count of a list, -1 when not known.
    int count(const QString &type) const;
    // The back-off after the latest faults of a list: 0 after a success.
    static qint64 backOffMs(int faults);

    bool enabled();
    void setEnabled(bool on);
    bool foreground() const { return m_foreground; }
    // Whether a count is being asked.
    bool isAsking() const;

    // The main menu has been made: what is due is asked now.
    void menuShown();
    // A list screen shows the rows of its list as the server sent them (with the marks the
    // screen set since, a message read): that is the list's count now, and the list needs
    // no asking for another interval.
    void listed(const QString &path, const RowModel &rows);
    void setApplicationState(Qt::ApplicationState state);
    // Asks every list whose time has come, when it may ask at all.
    void tick();

signals:
    void countsChanged();
    void enabledChanged();
    // The notification of a list was activated: open that list.
    void openRequested(const QString &type);

private:
    struct Track
    {
        qint64 dueMs = 0; // not asked before this time
        int faults = 0; // faults in a row
        int count = -1;
    };

    void checkSession();
    void resetSession();
    // `menuShown`: the menu has just been made, which only a user's step does, so it is
    // looked at whatever the application's state says (a window that never took the focus).
    bool mayAsk(bool menuShown = false) const;
    void askDue(bool menuShown = false);
    void ask(const Source &source);
    void counted(const QString &type, int count);
    void faulted(const QString &type);
    void setCount(const QString &type, int count);
    void updateTimer();
    QString notificationTitle() const;

    QPointer<Notifier> m_notifier;
    QList<Source> m_sources;
    QHash<QString, Track> m_tracks;
    QString m_session;
    QStringList m_offered; // types of the signed-in menu
    int m_enabled = -1; // -1: not read from the store yet
    bool m_foreground = true;
    // The requests of the signed-in session; made anew for each.
    QPointer<StateHolder> m_probe;
    QTimer m_wake;
};
