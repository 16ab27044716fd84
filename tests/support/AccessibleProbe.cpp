/*
 * Looks up an item's accessibility interface afresh on each call and turns what it reports into
 * plain strings and lists for QML. The lookup goes through node(), so a null item, or one without
 * an interface, ends in an empty result or false. names() differs from the single-item readers in
 * that it walks the whole subtree through collect().
 */
#include "AccessibleProbe.h"

#include <QAccessible>
#include <QMetaEnum>

namespace {

QAccessibleInterface *node(QObject *item)
{
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

// Adds a node's name before those of its children. An invisible node loses its own name, but its
// children are still visited and judged by their own state.
void collect(QAccessibleInterface *iface, QStringList &out, int depth)
{
    if (!iface || depth > 64)
        return;
    if (!iface->state().invisible) {
        const QString n = iface->text(QAccessible::Name);
        if (!n.isEmpty())
            out.append(n);
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), out, depth + 1);
}

} // namespace

QString AccessibleProbe::name(QObject *item) const
{
    QAccessibleInterface *iface = node(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString AccessibleProbe::description(QObject *item) const
{
    QAccessibleInterface *iface = node(item);
    return iface ? iface->text(QAccessible::Description) : QString();
}

QString AccessibleProbe::role(QObject *item) const
{
    QAccessibleInterface *iface = node(item);
    if (!iface)
        return QString();
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    // A role value without a key yields a null pointer here, which fromLatin1() turns into an
    // empty string.
    return QString::fromLatin1(roles.valueToKey(iface->role()));
}

QStringList AccessibleProbe::actions(QObject *item) const
{
    QAccessibleInterface *iface = node(item);
    QAccessibleActionInterface *a = iface ? iface->actionInterface() : nullptr;
    return a ? a->actionNames() : QStringList();
}

bool AccessibleProbe::press(QObject *item) const
{
    QAccessibleInterface *iface = node(item);
    QAccessibleActionInterface *a = iface ? iface->actionInterface() : nullptr;
    // False means that nothing was run; true means that the action was offered and asked for, not
    // that it had an effect.
    if (!a || !a->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    a->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

QStringList AccessibleProbe::names(QObject *item) const
{
    QStringList out;
    collect(node(item), out, 0);
    return out;
}
