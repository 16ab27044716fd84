#pragma once

#include "ServerRequest.h"

#include <QJsonObject>
#include <QStringList>

// The form fields of a request, built in the order the endpoint sends them.
//
//     signedIn({"comp_id", "user_no", "role_no", "app_secret"})
//     signedIn({"app_secret", "comp_id"}) + fromRow(row, {"lv_id", "lv_hd_id"})
//
// `app_secret` stands where the endpoint lists it; an endpoint that lists it nowhere gets
// it at the end (ServerRequest adds it), so every request carries it exactly once.
namespace RequestFields {

// Fields whose values come from the signed-in context, by their names on the wire:
// `comp_id`, `user_no`, `role_no` (the user's role), `program_dir` and `app_secret`.
// Any other name is a mistake in the caller and stops a debug build.
ServerRequest::Fields signedIn(const QStringList &names);

// The row's fields under their own names, as request text (null or absent as "").
ServerRequest::Fields fromRow(const QJsonObject &row, const QStringList &names);

// True when `name` is one that signedIn() knows.
bool isSignedInField(const QString &name);

} // namespace RequestFields
