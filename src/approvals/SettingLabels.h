#pragma once

#include <QStringList>

class ShareData;

// What the setting panel of the approval screens says about the signed-in context, in the
// words of the main menu's panel.
namespace SettingLabels {
QStringList of(const ShareData *share);
inline QString logoutQuestion()
{
    return QStringLiteral("Do you want to log out?");
}
} // namespace SettingLabels
