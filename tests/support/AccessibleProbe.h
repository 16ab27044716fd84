#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What a screen reader gets of a Qt Quick item, read through Qt's accessibility
// interface (the same one the platform bridge reads), for QML tests.
class AccessibleProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString name(QObject *item) const;
    Q_INVOKABLE QString description(QObject *item) const;
    // The role's name: "Button", "EditableText", "Dialog", ...
    Q_INVOKABLE QString role(QObject *item) const;
    Q_INVOKABLE QStringList actions(QObject *item) const;
    // Runs the press action, as a screen reader's double tap does.
    Q_INVOKABLE bool press(QObject *item) const;
    // The names of every node under the item's node that is shown and has a name, depth
    // first.
    Q_INVOKABLE QStringList names(QObject *item) const;
};
