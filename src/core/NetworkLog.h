#pragma once

#include <QLoggingCategory>
#include <QString>

class QUrl;

// The requests to the business server and the report pages, for support in the field:
// the category revez.network, silent unless asked for (QT_LOGGING_RULES=
// "revez.network.info=true"). A line names the endpoint's or the page's path, the HTTP
// status and the kind of fault; never a field's value, the server's address or a query.
//
//   sent login
//   replied login status 200 bytes 412
//   fault login HttpStatus status 500 InternalServerError
//   page /reports/sales.php
//   page fail /reports/sales.php
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)

namespace NetworkLog {
// The path of an address alone: no scheme, user, host, port, query or fragment.
QString pathOf(const QUrl &url);
// An endpoint's path without anything from a '?' or '#' on.
QString endpointOf(const QString &path);
} // namespace NetworkLog
