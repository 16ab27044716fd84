/*
 * Reads the context afresh on each call, so the texts do not follow later changes; `share` must
 * not be null.
 */
#include "SettingLabels.h"

#include "ShareData.h"

namespace SettingLabels {

QStringList of(const ShareData *share)
{
    return {QStringLiteral("Company: ") + share->company_name(),
            QStringLiteral("User: ") + share->username(),
            QStringLiteral("Role: ") + share->role_name(),
            QStringLiteral("Server: ") + share->server()};
}

} // namespace SettingLabels
