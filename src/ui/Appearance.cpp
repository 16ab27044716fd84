/*
 * Settles light or dark from a stored choice and the desktop's scheme. Loading and setting both
 * pass the choice through one filter, so after construction m_choice is one of three known words,
 * and the desktop source counts only for "system". A new choice, a new source and the source's own
 * change all end in the one changed signal.
 */
#include "Appearance.h"

#include "Platform.h"
#include "SystemColorScheme.h"

#include <QQmlEngine>
#include <QSettings>

namespace {

const QString kSystem = QStringLiteral("system");
const QString kLight = QStringLiteral("light");
const QString kDark = QStringLiteral("dark");
const QString kKey = QStringLiteral("appearance/scheme");

// Text other than "light" or "dark", including the empty text of a missing key, becomes "system";
// the match is case-sensitive.
QString known(const QString &choice)
{
    return choice == kLight || choice == kDark ? choice : kSystem;
}

} // namespace

Appearance *Appearance::instance()
{
    // Lives for the whole run; the QML engine takes it without owning it.
    static Appearance *appearance = [] {
        auto *a = new Appearance;
        QQmlEngine::setObjectOwnership(a, QQmlEngine::CppOwnership);
        return a;
    }();
    return appearance;
}

Appearance::Appearance()
{
    reload();
    auto *desktop = new SystemColorScheme(this);
    // Connected before read(), so a schemeChanged from that first read is passed on.
    setSource(desktop);
    desktop->read();
}

QString Appearance::settingsFile() const
{
    return Platform::dataDir() + QStringLiteral("/settings.ini");
}

void Appearance::reload()
{
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString choice = known(settings.value(kKey).toString());
    if (choice == m_choice)
        return;
    m_choice = choice;
    emit changed();
}

void Appearance::setChoice(const QString &choice)
{
    const QString c = known(choice);
    if (c == m_choice)
        return;
    m_choice = c;
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(kKey, c);
    settings.sync();
    emit changed();
}

bool Appearance::dark() const
{
    if (m_choice == kDark)
        return true;
    if (m_choice == kLight)
        return false;
    // With no source, or one already destroyed (the QPointer is then null), "system" means light.
    return m_source && m_source->scheme() == SystemColorScheme::Dark;
}

void Appearance::setSource(SystemColorScheme *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &SystemColorScheme::schemeChanged, this, &Appearance::changed);
    emit changed();
}
