#pragma once

#include "ApprovalList.h"

// The leave applications that wait for the signed-in user's approval.
class ELeaveList_View : public ApprovalList
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    ELeaveList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
    // Deciding on many rows at once, with the detail screen's own requests.
    static Batch batchSetup();
    // How the row joins the first and the last day.
    static QString leaveDates(const QJsonObject &row);
};
