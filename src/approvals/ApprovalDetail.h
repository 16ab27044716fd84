#pragma once

#include "Screen.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The detail screens of the approvals: fetch one document for the row they were pushed
// with, show it as captioned rows, ask before sending a decision, and report the outcome.
// What closing an alert does (leave, return, fetch again) is fixed by the failure that
// raised it. The workflow, master and leave details differ in the data of their Setup and
// in their decision controls.
class ApprovalDetail : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY rowsChanged)
    Q_PROPERTY(QString confirm_detail READ confirm_detail NOTIFY confirm_detailChanged)
    Q_PROPERTY(int valueInset READ valueInset CONSTANT)

public:
    enum class AfterAlert { Leave, Return, Refetch };

    using ValueOf = std::function<QString(const QJsonObject &reply, const QJsonObject &header)>;

    // One captioned row of the display. Rows with kinds show only for a document of one of
    // those kinds; rows without show always. Sized values take the width of the header area
    // less the caption column.
    struct DetailRow
    {
        QString name;
        QString caption;
        ValueOf value;
        QStringList kinds = {};
        bool sized = true;
    };

    struct Setup
    {
        QString title;
        QString detailPath;
        QStringList detailRowFields; // sent after app_secret and comp_id, from the row
        QString actionPath;
        QString noDataText;
        QString successText;
        QList<DetailRow> rows;
        std::function<QString(const QJsonObject &header)> kindOf = {};
        int valueInset = 0; // the caption column, in layout units; 0: values are not sized
    };

    ApprovalDetail(Navigator *navigator, const QVariant &data, const Setup &setup);

    void start() override;


    QVariantList rows() const;
    QString kind() const { return m_kind; }
    QString confirm_detail() const { return m_confirm; }
    int valueInset() const { return m_setup.valueInset; }
    QJsonObject row() const { return m_row; }
    AfterAlert afterAlert() const { return m_afterAlert; }
    // The value a row shows now; empty until a document arrived.
    QString value(const QString &rowName) const { return m_values.value(rowName); }

    Q_INVOKABLE void confirmYesHandler();
    Q_INVOKABLE void confirmNoHandler();
    void alertCloseHandler() override;

    static QString retrieveFailText()
    {
        return QStringLiteral("Retrieve data fail, please try again.");
    }
    static QString faultText() { return QStringLiteral("Fail, please try again."); }
    static QString takenByOtherText() { return QStringLiteral("Action taken by other."); }
    static QString backLabel() { return QStringLiteral("Back"); }
    static QString tryAgainLabel() { return QStringLiteral("Try Again"); }

    // A row's field as request text; null or absent as "".
    QString rowText(const QString &field) const;

signals:
    void rowsChanged();
    void confirm_detailChanged();

protected:
    virtual ServerRequest::Fields actionFields() const = 0;
    // A document arrived and its rows are filled.
    virtual void detailArrived(const QJsonObject &reply, const QJsonObject &header);

    void askToConfirm(const QString &question);
    void setCaption(const QString &rowName, const QString &caption);

private:
    void sendDetail();
    void onDetail(const QJsonObject &reply);
    void onAction(const QJsonObject &reply);
    void raise(const QString &text, const QString &closeLabel, bool success, AfterAlert after);

    Setup m_setup;
    QJsonObject m_row;
    QHash<QString, QString> m_values;
    QHash<QString, QString> m_captions;
    QString m_kind;
    QString m_confirm;
    AfterAlert m_afterAlert = AfterAlert::Return;
};
