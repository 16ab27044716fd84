#pragma once

#include <QDBusVariant>
#include <QObject>

// The colour scheme the desktop prefers, as its settings portal tells it
// (org.freedesktop.portal.Settings, key color-scheme of org.freedesktop.appearance:
// 0 no preference, 1 dark, 2 light), and its changes as they come. Where no portal answers
// (no session bus, no portal) the scheme stays "no preference" and nothing is said. A
// phone would read its system's night mode here.
class SystemColorScheme : public QObject
{
    Q_OBJECT

public:
    enum Scheme { NoPreference = 0, Dark = 1, Light = 2 };
    Q_ENUM(Scheme)

    explicit SystemColorScheme(QObject *parent = nullptr);

    Scheme scheme() const { return m_scheme; }
    // Asks the portal (again); the answer comes later, as schemeChanged when it differs.
    void read();

signals:
    void schemeChanged();

private slots:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void take(const QVariant &value);

    Scheme m_scheme = NoPreference;
    bool m_listening = false;
};
