/*
 * Lets tests read and operate Qt Quick items through Qt's accessibility interfaces, as a screen
 * reader would. Queries about one item go through node(), which finds the first usable interface
 * at or below it, and they return an empty or false result when there is none. names() and
 * showing() go on from there through the accessible tree and list what they meet.
 */
#include "AccessibilityProbe.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QQueue>
#include <QQuickItem>

AccessibilityProbe::AccessibilityProbe(QObject *parent)
    : QObject(parent)
{ }

void AccessibilityProbe::registerType()
{
    qmlRegisterSingletonType<AccessibilityProbe>(
        "Revez.Test.A11y", 1, 0, "A11y",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new AccessibilityProbe; });
}

namespace {
void registerProbe()
{
    AccessibilityProbe::registerType();
}
} // namespace
// Runs registerProbe() when the application object is constructed, so the QML import exists before
// a test's engine loads anything.
Q_COREAPP_STARTUP_FUNCTION(registerProbe)

QAccessibleInterface *AccessibilityProbe::node(QQuickItem *item) const
{
    if (!item)
        return nullptr;
    // Accessibility is normally off until an assistive tool asks for it, and a test run has none.
    QAccessible::setActive(true);
    QQueue<QQuickItem *> queue;
    queue.enqueue(item);
    while (!queue.isEmpty()) {
        QQuickItem *next = queue.dequeue();
        // An item set aside (ignored) is not among its parent's children: look within it.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(next);
        if (iface && iface->isValid()) {
            QAccessibleInterface *parent = iface->parent();
            // An interface counts when it has no parent or its parent lists it. For an ignored
            // wrapper around a button, indexOfChild() gives -1, so the search goes on to the
            // wrapper's children and returns the button.
            if (!parent || parent->indexOfChild(iface) >= 0)
                return iface;
        }
        const QList<QQuickItem *> children = next->childItems();
        for (QQuickItem *child : children)
            queue.enqueue(child);
    }
    return nullptr;
}

QString AccessibilityProbe::name(QQuickItem *item) const
{
    QAccessibleInterface *iface = node(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString AccessibilityProbe::description(QQuickItem *item) const
{
    QAccessibleInterface *iface = node(item);
    return iface ? iface->text(QAccessible::Description) : QString();
}

QString AccessibilityProbe::value(QQuickItem *item) const
{
    QAccessibleInterface *iface = node(item);
    if (!iface)
        return QString();
    // An item with a text interface gives its whole text; others give their Value string.
    if (QAccessibleTextInterface *text = iface->textInterface())
        return text->text(0, text->characterCount());
    return iface->text(QAccessible::Value);
}

QString AccessibilityProbe::role(QQuickItem *item) const
{
    QAccessibleInterface *iface = node(item);
    if (!iface)
        return QString();
    // The result is the enum key, such as "Button".
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role()));
}

QVariantMap AccessibilityProbe::state(QQuickItem *item) const
{
    QAccessibleInterface *iface = node(item);
    if (!iface)
        return {};
    const QAccessible::State s = iface->state();
    // An item scrolled out of view counts as not showing, just like an invisible one. The flags
    // are one-bit fields, and bool() makes them arrive in QML as true or false, not as numbers.
    return {{QStringLiteral("showing"), !s.invisible && !s.offscreen},
            {QStringLiteral("focused"), bool(s.focused)},
            {QStringLiteral("focusable"), bool(s.focusable)},
            {QStringLiteral("disabled"), bool(s.disabled)},
            {QStringLiteral("passwordEdit"), bool(s.passwordEdit)},
            {QStringLiteral("checked"), bool(s.checked)},
            {QStringLiteral("selected"), bool(s.selected)}};
}

QStringList AccessibilityProbe::actions(QQuickItem *item) const
{
    QAccessibleInterface *iface = node(item);
    if (!iface || !iface->actionInterface())
        return {};
    return iface->actionInterface()->actionNames();
}

bool AccessibilityProbe::act(QQuickItem *item, const QString &action) const
{
    QAccessibleInterface *iface = node(item);
    if (!iface || !iface->actionInterface())
        return false;
    // The action name is not checked, so true means that the item has an action interface, not
    // that it knew this action. press() does check.
    iface->actionInterface()->doAction(action);
    return true;
}

bool AccessibilityProbe::press(QQuickItem *item) const
{
    QAccessibleInterface *iface = node(item);
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

namespace {

// Adds names depth first, a parent before its children. An invisible node loses its own name but
// its children are still visited. Offscreen nodes are kept, unlike in showing(). The depth limit
// of 64 bounds the recursion.
void collectNames(QAccessibleInterface *iface, QStringList &out, int depth)
{
    if (!iface || depth > 64)
        return;
    if (!iface->state().invisible) {
        const QString n = iface->text(QAccessible::Name);
        if (!n.isEmpty())
            out.append(n);
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collectNames(iface->child(i), out, depth + 1);
}

} // namespace

QStringList AccessibilityProbe::names(QObject *item) const
{
    QStringList out;
    // A window is read whole; an item from its first accessible node down.
    if (auto *quickItem = qobject_cast<QQuickItem *>(item)) {
        // An item without an accessible node passes null here, which adds nothing.
        collectNames(node(quickItem), out, 0);
    } else if (item) {
        QAccessible::setActive(true);
        collectNames(QAccessible::queryAccessibleInterface(item), out, 0);
    }
    return out;
}

// Goes level by level, so entries nearer the root come first, each in the form "Button: Back". A
// node that is hidden or offscreen is left out, but its children are still looked at.
QStringList AccessibilityProbe::showing(QQuickItem *root) const
{
    QStringList found;
    QAccessibleInterface *top = node(root);
    if (!top)
        return found;
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QQueue<QAccessibleInterface *> queue;
    queue.enqueue(top);
    while (!queue.isEmpty()) {
        QAccessibleInterface *iface = queue.dequeue();
        const QAccessible::State s = iface->state();
        if (!s.invisible && !s.offscreen) {
            found.append(QString::fromLatin1(roles.valueToKey(iface->role())) +
                         QStringLiteral(": ") + iface->text(QAccessible::Name));
        }
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface *child = iface->child(i))
                queue.enqueue(child);
        }
    }
    return found;
}
