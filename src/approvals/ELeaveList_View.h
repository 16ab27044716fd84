#pragma once

#include "ListScreen.h"

// The leave applications that wait for the signed-in user's approval.
class ELeaveList_View : public ListScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    ELeaveList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
    // How the row joins the first and the last day.
    static QString leaveDates(const QJsonObject &row);
};
