#pragma once

#include "StateNames.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the action bar knows beyond its looks: the names of its two events and the rule
// that turns a screen's state name into the bar's own state.
class ActionBarBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString BACK READ backEvent CONSTANT)
    Q_PROPERTY(QString SETTING READ settingEvent CONSTANT)
    // Written by the screen with its state name; read back only by tests.
    Q_PROPERTY(QString setState READ screenState WRITE setScreenState NOTIFY setStateChanged)
    Q_PROPERTY(QString barState READ barState NOTIFY barStateChanged)

public:
    explicit ActionBarBase(QQuickItem *parent = nullptr);

    static QString backEvent() { return QStringLiteral("back"); }
    static QString settingEvent() { return QStringLiteral("setting"); }

    QString screenState() const { return m_screenState; }
    void setScreenState(const QString &state);
    QString barState() const { return m_barState; }

    // "add", "setting" and "edit" give the setting look; every other name the normal one.
    static QString barStateFor(const QString &screenState);

signals:
    void setStateChanged();
    void barStateChanged();

private:
    QString m_screenState;
    QString m_barState = StateName::normal;
};
