#pragma once

#include "ApprovalDetail.h"

// A leave application: its dates with weekday names, its length in days or which half
// day, and an approval or rejection sent with the approver's remark.
class ELeaveDetail_View : public ApprovalDetail
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(QString txtRemark READ txtRemark WRITE setTxtRemark NOTIFY txtRemarkChanged)
    Q_PROPERTY(bool decisionEnabled READ decisionEnabled NOTIFY txtRemarkChanged)
    Q_PROPERTY(QString decision READ decision NOTIFY decisionChanged)

public:
    static constexpr int kCaptionColumn = 140;

    ELeaveDetail_View(Navigator *navigator, const QVariant &data);

    QString txtRemark() const { return m_remark; }
    void setTxtRemark(const QString &text);
    // Approve and reject wait for a remark.
    bool decisionEnabled() const { return !m_remark.isEmpty(); }
    QString decision() const { return m_decision; }

    Q_INVOKABLE void approveButtonClickHandler();
    Q_INVOKABLE void rejectButtonClickHandler();

    // "1" is Sunday; anything outside 1 to 7 has no name.
    static QString weekdayName(const QJsonValue &day);
    static QString daysText(const QJsonObject &header);
    static Setup detailSetup();
    // The action request's fields, in order, for `decision` ("Approve" or "Reject") on the
    // leave row `row` with the approver's remark: what the detail sends, and what a run
    // over selected rows sends for each.
    static Fields actionFieldsOf(const QJsonObject &row, const QString &decision,
                                 const QString &remark);

signals:
    void txtRemarkChanged();
    void decisionChanged();

protected:
    Fields actionFields() const override;

private:
    void choose(const QString &decision);

    QString m_remark;
    QString m_decision;
};
