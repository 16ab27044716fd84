/*
 * Builds request fields from two sources, the shared state record and a list row, keeping the
 * order of the names given. valueOf() is the single table of signed-in names, used by both
 * signedIn() and isSignedInField(), so the two cannot disagree.
 */
#include "RequestFields.h"

#include "IdValue.h"
#include "ModelLocator.h"
#include "ShareData.h"

namespace RequestFields {

namespace {

// Returns false and leaves *value untouched for an unknown name. The record is read at each call,
// so the fields carry the values of that moment.
bool valueOf(const QString &name, QString *value)
{
    const ShareData *share = ModelLocator::instance()->shareData();
    if (name == QLatin1String("comp_id"))
        *value = share->comp_id();
    else if (name == QLatin1String("user_no"))
        *value = ShareData::numberText(share->user_no());
    else if (name == QLatin1String("role_no"))
        *value = ShareData::numberText(share->user_role());
    else if (name == QLatin1String("program_dir"))
        *value = share->program_dir();
    else if (name == QLatin1String("app_secret"))
        *value = ShareData::appSecret();
    else
        return false;
    return true;
}

} // namespace

bool isSignedInField(const QString &name)
{
    QString ignored;
    return valueOf(name, &ignored);
}

ServerRequest::Fields signedIn(const QStringList &names)
{
    ServerRequest::Fields fields;
    fields.reserve(names.size());
    for (const QString &name : names) {
        QString value;
        const bool known = valueOf(name, &value);
        Q_ASSERT_X(known, "RequestFields::signedIn", qPrintable(name));
        // Where assertions are compiled out, an unknown name is left out instead of being sent
        // with an empty value.
        if (known)
            fields.append({name, value});
    }
    return fields;
}

ServerRequest::Fields fromRow(const QJsonObject &row, const QStringList &names)
{
    ServerRequest::Fields fields;
    fields.reserve(names.size());
    // A name the row lacks still gives a field, with empty text, so the result has one field per
    // name.
    for (const QString &name : names)
        fields.append({name, IdValue::text(row.value(name))});
    return fields;
}

} // namespace RequestFields
