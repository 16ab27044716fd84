/*
 * Keeps the values shared between screens and announces their changes. A setter stores first and
 * emits after, so a handler reads the new value, and the text and number setters stay silent when
 * nothing changed. initialize() goes through the same setters, so bound screens follow the reset
 * field by field. numberText() needs no object and turns a double into plain decimal text.
 */
#include "ShareData.h"

#include "AppSecret.h"

#include <charconv>
#include <cmath>
#include <limits>

// Both numbers start as NaN, so an unset one can't be taken for a real 0.
ShareData::ShareData(QObject *parent)
    : QObject(parent)
    , m_user_no(std::numeric_limits<double>::quiet_NaN())
    , m_user_role(std::numeric_limits<double>::quiet_NaN())
{ }

QString ShareData::appSecret()
{
    return QString::fromLatin1(kAppSecret);
}

#define REVEZ_SETTER(Name, field)                                                                  \
    void ShareData::set##Name(const QString &v)                                                    \
    {                                                                                              \
        if (m_##field == v)                                                                        \
            return;                                                                                \
        m_##field = v;                                                                             \
        emit field##Changed();                                                                     \
    }

REVEZ_SETTER(Size_mode, size_mode)
REVEZ_SETTER(Server, server)
REVEZ_SETTER(Cust_id, cust_id)
REVEZ_SETTER(Company_name, company_name)
REVEZ_SETTER(Program_dir, program_dir)
REVEZ_SETTER(Comp_id, comp_id)
REVEZ_SETTER(Comp_name, comp_name)
REVEZ_SETTER(Username, username)
REVEZ_SETTER(Role_name, role_name)
REVEZ_SETTER(Last_menu, last_menu)
REVEZ_SETTER(Last_menu_title, last_menu_title)
#undef REVEZ_SETTER

void ShareData::setUser_no(double v)
{
    // NaN never equals itself; without the second test, setting NaN over NaN would emit each time.
    if (m_user_no == v || (std::isnan(m_user_no) && std::isnan(v)))
        return;
    m_user_no = v;
    emit user_noChanged();
}

void ShareData::setUser_role(double v)
{
    if (m_user_role == v || (std::isnan(m_user_role) && std::isnan(v)))
        return;
    m_user_role = v;
    emit user_roleChanged();
}

void ShareData::setMenu(const QJsonArray &v)
{
    // A new list is always a change, even when it holds the same records: the menu screen
    // reads it whole.
    m_menu = v;
    // True from the first call on, even for an empty array: a list was set, not that it has
    // entries.
    m_hasMenu = true;
    emit menuChanged();
}

void ShareData::initialize()
{
    // The size mode and the two user numbers keep their values.
    setServer(QString());
    setCust_id(QString());
    setProgram_dir(QString());
    setCompany_name(QString());
    setComp_id(QString());
    setComp_name(QString());
    setUsername(QString());
    setRole_name(QString());
    setMenu(QJsonArray());
    setLast_menu(QString());
    setLast_menu_title(QString());
}

QString ShareData::numberText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (v == 0)
        return QStringLiteral("0"); // also for -0
    // The shortest digits that read back as the same number, never in exponent form: a
    // server reads 100000 and 0.0001, not 1e+05 and 1e-04.
    char buffer[400];
    // The longest fixed form of a double stays under 330 characters, so it fits.
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QString::number(v, 'f', 0);
    // to_chars writes no terminator, so the length comes from the end pointer.
    return QString::fromLatin1(buffer, int(res.ptr - buffer));
}
