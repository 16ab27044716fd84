#pragma once

#include "DetailScreen.h"
#include "JsonRows.h"
#include "RowModel.h"

#include <QByteArray>
#include <QJsonArray>
#include <QVariantList>

// One product of the catalogue: seven values from its list row (code, name, second name,
// group, brand, model, category), every field of the detail reply's rows below them (but
// those that only repeat one of the seven), its picture, and "Pricing". The detail and picture
// requests go out together; the picture's reply is the image's bytes, shown when they decode and
// otherwise left out without a word, whatever the detail does.
class ProductCatalogueDetail_View : public DetailScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    // The picture reply's bytes as they came; empty until they have.
    Q_PROPERTY(QByteArray picture READ picture NOTIFY pictureChanged)
    // The row says the product has a picture, so one is asked for.
    Q_PROPERTY(bool hasPicture READ hasPicture CONSTANT)
    // The detail reply's rows, kept as the reply's bytes and read as they are drawn: role
    // `lines`, a list of { name, caption, value, sized } in the form of the captioned rows.
    // A reply of a hundred thousand rows costs little more than its bytes.
    Q_PROPERTY(RowModel *details READ details CONSTANT)

public:
    // Bodies over this are not taken; a picture is never that large.
    static constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;

    ProductCatalogueDetail_View(Navigator *navigator, const QVariant &data);

    static Setup detailSetup();
    void start() override;

    QByteArray picture() const { return m_picture; }
    bool hasPicture() const { return m_hasPicture; }
    RowModel *details() const { return m_details; }
    // Every detail row's lines at once (for a check; the face reads them one by one).
    QVariantList detailRows() const;
    // The lines of one detail row: its known fields in their order, then the others; what
    // names the product is left out where it only repeats one of the seven values.
    QVariantList linesOf(const QJsonObject &record) const;
    // The detail reply's rows, as the reply hands them over.
    void showDetails(const JsonRows &rows);
    // The caption of a detail field: its usual name, or the field's own for one not known.
    static QString captionOf(const QString &field);

    // Opens the price levels of the product, by the code of the row this screen was
    // given, whatever the detail brought.
    Q_INVOKABLE void pricingButtonClickHandler();

signals:
    void pictureChanged();

protected:
    void recordArrived(const QJsonObject &reply, const QJsonObject &record) override;

private:
    QByteArray m_picture;
    bool m_hasPicture = false;
    RowModel *m_details;
};
