#include "CompanyScreens.h"

#include "CompanySelect_View.h"
#include "Login_View.h"
#include "Navigator.h"

namespace CompanyScreens {

void registerAll(Navigator &navigator)
{
    const QString views = QStringLiteral("qrc:/qt/qml/Revez/Company/Views/");
    navigator.registerScreen<CompanySelect_View>(
            QStringLiteral("CompanySelect_View"), QUrl(views + QStringLiteral("CompanySelect_View.qml")));
    navigator.registerScreen<Login_View>(QStringLiteral("Login_View"),
                                         QUrl(views + QStringLiteral("Login_View.qml")));
}

} // namespace CompanyScreens
