#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class SystemColorScheme;

// Light or dark: the user's choice, kept on the device ("system", "light" or "dark";
// "system" by default), and with "system" the desktop's preferred scheme, followed live.
// The theme takes its colours by `dark`.
class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)

public:
    static Appearance *instance();
    static Appearance *create(QQmlEngine *, QJSEngine *) { return instance(); }

    QString choice() const { return m_choice; }
    void setChoice(const QString &choice);
    bool dark() const;

    // The desktop's scheme as read (tests hand in their own source).
    void setSource(SystemColorScheme *source);
    // Reads the kept choice again (a new data folder in tests).
    void reload();

signals:
    void changed();

private:
    Appearance();
    QString settingsFile() const;

    QString m_choice;
    QPointer<SystemColorScheme> m_source;
};
