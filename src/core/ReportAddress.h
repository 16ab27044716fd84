#pragma once

#include <QString>

// The address of a report page: the menu record's address with the company, the user and
// the application secret added as query pairs, then the record's extra query text.
namespace ReportAddress {
// tmmUrl as given, then comp_id, user_no and app_secret, then "&" + tmmParameters when
// there are any. The first pair is joined with "?", or with "&" when the address already
// holds a query; pairs go before a "#fragment", where the page would never see them.
// The company and user values are percent-encoded where a query cannot carry them as
// they are; a plain identifier, a number and the secret go out unchanged.
QString build(const QString &tmmUrl, const QString &tmmParameters, const QString &compId,
              double userNo, const QString &appSecret);
// The same for the signed-in user of the shared state record.
QString forSignedInUser(const QString &tmmUrl, const QString &tmmParameters);
} // namespace ReportAddress
