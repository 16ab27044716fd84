/*
 * Takes the fragment off the address, appends the query pairs in a fixed order and puts the
 * fragment back; the signed-in form only supplies the values.
 */
#include "ReportAddress.h"

#include "ModelLocator.h"
#include "ShareData.h"

#include <QUrl>

namespace ReportAddress {

namespace {
// The encoded form is plain ASCII, so Latin-1 loses nothing. An "&" in a value becomes "%26" and
// cannot start a pair of its own.
QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

QString build(const QString &tmmUrl, const QString &tmmParameters, const QString &compId,
              double userNo, const QString &appSecret)
{
    const qsizetype hash = tmmUrl.indexOf(QLatin1Char('#'));
    QString address = hash < 0 ? tmmUrl : tmmUrl.left(hash);
    const QString fragment = hash < 0 ? QString() : tmmUrl.mid(hash);

    // "r" gets a "?" and "r?a=1" an "&", while "r?" and "r?a=1&" are ready for the next pair as
    // they are.
    if (!address.contains(QLatin1Char('?')))
        address += QLatin1Char('?');
    else if (!address.endsWith(QLatin1Char('?')) && !address.endsWith(QLatin1Char('&')))
        address += QLatin1Char('&');
    address += QLatin1String("comp_id=") + queryValue(compId);
    address += QLatin1String("&user_no=") + queryValue(ShareData::numberText(userNo));
    address += QLatin1String("&app_secret=") + appSecret;
    if (!tmmParameters.isEmpty())
        address += QLatin1Char('&') + tmmParameters;
    return address + fragment;
}

QString forSignedInUser(const QString &tmmUrl, const QString &tmmParameters)
{
    const ShareData *share = ModelLocator::instance()->shareData();
    return build(tmmUrl, tmmParameters, share->comp_id(), share->user_no(), ShareData::appSecret());
}

} // namespace ReportAddress
