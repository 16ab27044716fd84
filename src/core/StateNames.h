#pragma once

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The names of the states screens, panels and the scanner enter, said once. C++ reads the
// constants of StateName (setState(StateName::loading)); QML the singleton StateName of
// Revez.Core (logic.state === StateName.dateSelect), whose properties read the same
// constants. A name mistyped fails the build in C++ and qmllint in QML, where a literal
// would leave a screen that never changes.
namespace StateName {
// Every holder.
inline constexpr QLatin1String normal {"normal"};
inline constexpr QLatin1String loading {"loading"};
inline constexpr QLatin1String alert {"alert"};
inline constexpr QLatin1String empty {"empty"};
// A screen's frame: the confirm step, the logout question, the setting panel.
inline constexpr QLatin1String confirm {"confirm"};
inline constexpr QLatin1String logout {"logout"};
inline constexpr QLatin1String setting {"setting"};
// The company screen's editor, and its alert when no profile is saved.
inline constexpr QLatin1String add {"add"};
inline constexpr QLatin1String edit {"edit"};
inline constexpr QLatin1String emptyCompany {"emptyCompany"};
// Panels over a screen: a workflow's detail, the date and debtor selectors, a message read.
inline constexpr QLatin1String wFDetail {"wFDetail"};
inline constexpr QLatin1String dateSelect {"dateSelect"};
inline constexpr QLatin1String debtorSelect {"debtorSelect"};
inline constexpr QLatin1String reading {"reading"};
// The card scanner.
inline constexpr QLatin1String idle {"idle"};
inline constexpr QLatin1String scanning {"scanning"};
inline constexpr QLatin1String unavailable {"unavailable"};
inline constexpr QLatin1String done {"done"};
} // namespace StateName

// The same names for QML, as the singleton StateName.
class StateNameTable : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StateName)
    QML_SINGLETON

    Q_PROPERTY(QString normal READ normal CONSTANT)
    Q_PROPERTY(QString loading READ loading CONSTANT)
    Q_PROPERTY(QString alert READ alert CONSTANT)
    Q_PROPERTY(QString empty READ empty CONSTANT)
    Q_PROPERTY(QString confirm READ confirm CONSTANT)
    Q_PROPERTY(QString logout READ logout CONSTANT)
    Q_PROPERTY(QString setting READ setting CONSTANT)
    Q_PROPERTY(QString add READ add CONSTANT)
    Q_PROPERTY(QString edit READ edit CONSTANT)
    Q_PROPERTY(QString emptyCompany READ emptyCompany CONSTANT)
    Q_PROPERTY(QString wFDetail READ wFDetail CONSTANT)
    Q_PROPERTY(QString dateSelect READ dateSelect CONSTANT)
    Q_PROPERTY(QString debtorSelect READ debtorSelect CONSTANT)
    Q_PROPERTY(QString reading READ reading CONSTANT)
    Q_PROPERTY(QString idle READ idle CONSTANT)
    Q_PROPERTY(QString scanning READ scanning CONSTANT)
    Q_PROPERTY(QString unavailable READ unavailable CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)

public:
    using QObject::QObject;

    static QString normal() { return StateName::normal; }
    static QString loading() { return StateName::loading; }
    static QString alert() { return StateName::alert; }
    static QString empty() { return StateName::empty; }
    static QString confirm() { return StateName::confirm; }
    static QString logout() { return StateName::logout; }
    static QString setting() { return StateName::setting; }
    static QString add() { return StateName::add; }
    static QString edit() { return StateName::edit; }
    static QString emptyCompany() { return StateName::emptyCompany; }
    static QString wFDetail() { return StateName::wFDetail; }
    static QString dateSelect() { return StateName::dateSelect; }
    static QString debtorSelect() { return StateName::debtorSelect; }
    static QString reading() { return StateName::reading; }
    static QString idle() { return StateName::idle; }
    static QString scanning() { return StateName::scanning; }
    static QString unavailable() { return StateName::unavailable; }
    static QString done() { return StateName::done; }
};
