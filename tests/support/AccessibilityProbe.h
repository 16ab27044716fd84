#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QAccessibleInterface;
class QQuickItem;

// What a screen reader gets from an item, read through Qt's accessibility interface
// (the same interface the platform bridge reads): the one reader of every face test.
// Import Revez.Test.A11y; the singleton is `A11y`, registered as the test program starts.
class AccessibilityProbe : public QObject
{
    Q_OBJECT

public:
    explicit AccessibilityProbe(QObject *parent = nullptr);
    static void registerType();

    // The node a screen reader sees for the item: its own, or (for an item that stands
    // aside for a stand-in) the first accessible item within it.
    Q_INVOKABLE QString name(QQuickItem *item) const;
    Q_INVOKABLE QString description(QQuickItem *item) const;
    Q_INVOKABLE QString value(QQuickItem *item) const;
    Q_INVOKABLE QString role(QQuickItem *item) const;
    // Flags of the node's state: showing, focused, focusable, disabled, passwordEdit,
    // checked, selected.
    Q_INVOKABLE QVariantMap state(QQuickItem *item) const;
    Q_INVOKABLE QStringList actions(QQuickItem *item) const;
    // Runs an action as a screen reader would: "Press", "SetFocus", "Toggle".
    Q_INVOKABLE bool act(QQuickItem *item, const QString &action) const;
    // The press action, as a screen reader's double tap; false when the node offers none.
    Q_INVOKABLE bool press(QQuickItem *item) const;
    // The names of every node under the item's node that is shown and has a name, depth
    // first.
    Q_INVOKABLE QStringList names(QObject *item) const;
    // "Role: name" of every node under the item that is reported as showing.
    Q_INVOKABLE QStringList showing(QQuickItem *root) const;

private:
    QAccessibleInterface *node(QQuickItem *item) const;
};
