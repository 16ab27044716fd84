#pragma once

#include "RowModel.h"

#include <QQuickItem>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The line popup's event name and its rows: built once, from the lines it holds when it
// is made; a later change of the lines leaves the rows as they are.
class PopupWFDetailBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString CLOSE READ closeEvent CONSTANT)
    Q_PROPERTY(QVariant doc_details READ doc_details WRITE setDoc_details NOTIFY doc_detailsChanged)
    Q_PROPERTY(RowModel *rows READ rows CONSTANT)
    // The longest of the lines' quantities and amounts, as shown: the face sizes every
    // figure by it, so that all keep one size and the longest stands whole.
    Q_PROPERTY(QString widestFigure READ widestFigure NOTIFY widestFigureChanged)

public:
    explicit PopupWFDetailBase(QQuickItem *parent = nullptr);

    static QString closeEvent() { return QStringLiteral("close"); }

    QVariant doc_details() const { return m_details; }
    void setDoc_details(const QVariant &details);
    RowModel *rows() const { return m_rows; }
    QString widestFigure() const { return m_widestFigure; }

signals:
    void doc_detailsChanged();
    void widestFigureChanged();

protected:
    void componentComplete() override;

private:
    QVariant m_details;
    RowModel *m_rows;
    QString m_widestFigure;
};
