/*
 * Keeps a stack of entries and swaps the one live screen whenever the stack moves. Each move keeps
 * the same order: retireTop() stops the old screen, the entries change, and makeTop() builds,
 * announces and starts a screen for the last entry. Covered entries have no screen, so dropping
 * them needs no clean-up. With a view attached, a retired screen waits in m_retired until its face
 * is destroyed or releaseRetired() finds no face for it; without a view it is deleted through the
 * event loop.
 */
#include "Navigator.h"

#include "Screen.h"

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{ }

// Screens are deleted here directly, as the event loop may no longer run to carry out a
// deleteLater(). It happens in the body, while m_withFace still exists, because the destroyed
// handler set up in faceShown() removes the screen from it. Retired screens that have already gone
// read as null, which delete ignores.
Navigator::~Navigator()
{
    if (m_top) {
        m_top->retire();
        delete m_top.data();
    }
    for (const QPointer<Screen> &s : std::as_const(m_retired))
        delete s.data();
}

void Navigator::registerScreen(const QString &name, const QUrl &face, Factory factory)
{
    m_factories.insert(name, Registration {face, std::move(factory)});
}

QUrl Navigator::faceUrl(const QString &module, const QString &name)
{
    QString dir = module;
    dir.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QUrl(QStringLiteral("qrc:/qt/qml/") + dir + QStringLiteral("/Views/") + name +
                QStringLiteral(".qml"));
}

QUrl Navigator::faceOf(const QString &name) const
{
    const auto it = m_factories.constFind(name);
    return it != m_factories.cend() ? it->face : m_fallback.face;
}

QStringList Navigator::registeredNames() const
{
    QStringList names = m_factories.keys();
    // QHash hands out its keys in no fixed order.
    names.sort();
    return names;
}

void Navigator::setFallback(const QUrl &face, Factory factory)
{
    m_fallback = Registration {face, std::move(factory)};
}

QUrl Navigator::topFace() const
{
    return m_entries.isEmpty() ? QUrl() : faceOf(m_entries.constLast().name);
}

Screen *Navigator::makeDetached(const QString &name)
{
    const auto it = m_factories.constFind(name);
    const Factory &factory = it != m_factories.cend() ? it->factory : m_fallback.factory;
    Screen *screen = factory ? factory(this, QVariant()) : nullptr;
    if (screen)
        screen->setScreenName(name);
    return screen;
}

QString Navigator::topName() const
{
    return m_entries.isEmpty() ? QString() : m_entries.constLast().name;
}

void Navigator::push(const QString &name, const QVariant &data)
{
    // Retired before the new entry is added: with m_top clear, keep() ignores the old screen, so
    // nothing it still reports can land in the new entry.
    retireTop();
    m_entries.append(Entry {name, data});
    makeTop(Push);
}

void Navigator::pop()
{
    // The bottom screen stays: leaving it is leaving the application, which it asks for.
    if (m_entries.size() <= 1)
        return;
    retireTop();
    m_entries.removeLast();
    makeTop(Pop);
}

// On an empty stack this acts as a first push; otherwise the depth stays the same.
void Navigator::replaceTop(const QString &name, const QVariant &data)
{
    retireTop();
    if (!m_entries.isEmpty())
        m_entries.removeLast();
    m_entries.append(Entry {name, data});
    makeTop(Replace);
}

void Navigator::popToBottom()
{
    if (m_entries.size() <= 1)
        return;
    retireTop();
    m_entries.resize(1);
    makeTop(Pop);
}

// The search runs from the top down and before anything is retired, so a miss leaves the stack as
// it was. With entries A, B, A, C, pushing D above A stops at index 2, cuts the list to three and
// gives A, B, A, D.
bool Navigator::pushAbove(const QString &below, const QString &name, const QVariant &data)
{
    qsizetype at = m_entries.size() - 1;
    while (at >= 0 && m_entries.at(at).name != below)
        --at;
    if (at < 0)
        return false;
    retireTop();
    m_entries.resize(at + 1);
    m_entries.append(Entry {name, data});
    makeTop(Push);
    return true;
}

void Navigator::backKey()
{
    if (m_top && m_top->backKeyHandler())
        return;
    pop();
}

void Navigator::setViewAttached(bool attached)
{
    if (m_viewAttached == attached)
        return;
    m_viewAttached = attached;
    // The flag is already false here, so releaseRetired() lets go of every retired screen, even
    // one whose face still exists.
    if (!attached)
        releaseRetired();
    emit viewAttachedChanged();
}

void Navigator::releaseRetired()
{
    // Screens whose face is still on show go when it goes.
    const QList<QPointer<Screen>> retired = std::exchange(m_retired, {});
    // The member list was emptied by the exchange, so screens that must stay can be appended to it
    // during the loop.
    for (const QPointer<Screen> &s : retired) {
        if (!s)
            continue;
        if (m_viewAttached && m_withFace.contains(s.data()))
            m_retired.append(s);
        else
            s->deleteLater();
    }
}

void Navigator::faceShown(QObject *face, Screen *screen)
{
    if (!face || !screen)
        return;
    m_withFace.insert(screen);
    QPointer<Screen> guard(screen);
    // The guard is needed because the screen may go before its face. Only a screen found in
    // m_retired is deleted; the live top stays when its face goes, for instance when the view is
    // rebuilt.
    connect(face, &QObject::destroyed, this, [this, guard] {
        Screen *s = guard.data();
        if (!s)
            return;
        m_withFace.remove(s);
        if (m_retired.removeAll(guard) > 0)
            s->deleteLater();
    });
    // The raw pointer serves only as a key, as a QPointer is already null when destroyed() is
    // emitted. A stale key could match a later screen made at the same address.
    connect(screen, &QObject::destroyed, this, [this, screen] { m_withFace.remove(screen); });
}

Navigator *Navigator::of(const QObject *screen)
{
    const Screen *s = qobject_cast<const Screen *>(screen);
    return s ? s->navigator() : nullptr;
}

void Navigator::keep(const Screen *screen, const QVariantMap &kept)
{
    if (screen && screen == m_top.data() && !m_entries.isEmpty())
        m_entries.last().kept = kept;
}

QVariantMap Navigator::keptOf(const Screen *screen) const
{
    if (screen && screen == m_top.data() && !m_entries.isEmpty())
        return m_entries.constLast().kept;
    return QVariantMap();
}

// Uses deleteLater() and not delete, since the move may have been called from one of the old
// screen's own handlers, which still has to return.
void Navigator::retireTop()
{
    Screen *old = m_top.data();
    if (!old)
        return;
    m_top.clear();
    old->retire();
    if (m_viewAttached)
        m_retired.append(old); // goes with its face, or at releaseRetired()
    else
        old->deleteLater();
}

void Navigator::makeTop(Operation operation)
{
    // Needs at least one entry. The reference is not used after topChanged, whose receivers may
    // change the list and so invalidate it.
    const Entry &entry = m_entries.constLast();
    const auto it = m_factories.constFind(entry.name);
    const Factory &factory = it != m_factories.cend() ? it->factory : m_fallback.factory;
    Screen *screen = factory ? factory(this, entry.data) : nullptr;
    if (!screen) {
        qWarning("Navigator: no screen is registered under the name %s", qPrintable(entry.name));
        return;
    }
    screen->setScreenName(entry.name);
    m_top = screen;
    // m_top is set by now, so receivers read the new screen. One of them may move the stack again;
    // the check below then keeps start() from running on a screen already retired.
    emit topChanged(operation);
    // The face exists by now (when a view is attached); start-up work may change state
    // or send the first request.
    if (m_top == screen)
        screen->start();
}
