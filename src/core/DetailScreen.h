#pragma once

#include "Screen.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

// A screen that fetches one record for the row it was pushed with and shows it as
// captioned rows. Its Setup is the whole of it:
//
//     DetailScreen::Setup s;
//     s.title = "Leave Application";
//     s.path = "eleave/getLeaveDetail";
//     s.fields = [](const QJsonObject &row) {
//         return RequestFields::signedIn({"app_secret", "comp_id"})
//             + RequestFields::fromRow(row, {"lv_id", "lv_hd_id", "emp_id"});
//     };
//     s.noRecord = {"No eleave data. Please select another.", "Back", AfterClose::Leave};
//     s.rows = {{"lblEmployee", "Employee:", DetailScreen::field("emp_name")}};
//
// A reply with `code` 200 and the record fills the rows and enters "normal"; without the
// record it raises `noRecord`; any other reply raises `notSuccess`, a fault `fault`.
class DetailScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    // Each row: { name, caption, value, sized }, only those of the record's kind.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY rowsChanged)
    Q_PROPERTY(int valueInset READ valueInset CONSTANT)

public:
    // A row's value from the reply and the record in it.
    using ValueOf = std::function<QString(const QJsonObject &reply, const QJsonObject &record)>;
    // The record's field as text, and as an amount with exactly two decimals.
    static ValueOf field(const char *name);
    static ValueOf amount(const char *name);
    // The reply's own field (outside the record) as text.
    static ValueOf replyField(const char *name);

    // One captioned row. Rows with kinds show only for a record of one of those kinds;
    // rows without show always. Sized values take the width of the area less the
    // caption column (valueInset). A row without a value shows what the screen sets
    // (setValue), from the start and whatever the record holds.
    struct Row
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
        QString path; // the detail endpoint
        // Its fields, from the row the screen was pushed with.
        std::function<Fields(const QJsonObject &row)> fields;
        QString recordField = QStringLiteral("doc_header"); // the reply's object the rows read
        Alert noRecord = {}; // `code` 200 without the record
        Reaction notSuccess = {};
        Reaction fault = Alert {faultText(), tryAgainLabel(), AfterClose::SendAgain};
        QList<Row> rows;
        std::function<QString(const QJsonObject &record)> kindOf = {};
        int valueInset = 0; // the caption column, in layout units; 0: values are not sized
        // The last good record is kept on the device and shown at once the next time
        // (StateHolder::Endpoint::cached).
        bool cached = false;
    };

    DetailScreen(Navigator *navigator, const QVariant &data, const Setup &setup);

    void start() override;

    QVariantList rows() const;
    QString kind() const { return m_kind; }
    int valueInset() const { return m_setup.valueInset; }
    // The row the screen was pushed with.
    QJsonObject row() const { return m_row; }
    // A field of that row as request text; null or absent as "".
    QString rowText(const QString &field) const;
    // The value a row shows now; empty until a record arrived.
    QString value(const QString &rowName) const { return m_values.value(rowName); }

signals:
    void rowsChanged();

protected:
    // A record arrived and the rows are filled.
    virtual void recordArrived(const QJsonObject &reply, const QJsonObject &record);
    // The values a kept record gave go; those the screen set stay.
    void keptWithdrawn(const QString &path) override;
    void setCaption(const QString &rowName, const QString &caption);
    // The value of a row that takes none from the record (a value of the pushed row).
    void setValue(const QString &rowName, const QString &value);

private:
    void onDetail(const QJsonObject &reply);

    Setup m_setup;
    QJsonObject m_row;
    QHash<QString, QString> m_values;
    QHash<QString, QString> m_captions;
    QString m_kind;
};
