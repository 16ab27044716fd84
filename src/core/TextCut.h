#pragma once

#include "TextRules.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The text rules for faces: what a row, cell or label draws of a server's text, and the
// whole of it in pieces (TextRules).
class TextCut : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int lineChars READ lineChars CONSTANT)
    Q_PROPERTY(int wholeChars READ wholeChars CONSTANT)

public:
    using QObject::QObject;

    static int lineChars() { return int(TextRules::kLineChars); }
    static int wholeChars() { return int(TextRules::kWholeChars); }
    Q_INVOKABLE static QString line(const QString &text) { return TextRules::cut(text); }
    Q_INVOKABLE static QString whole(const QString &text)
    {
        return TextRules::cut(text, TextRules::kWholeChars);
    }
    Q_INVOKABLE static QStringList pieces(const QString &text) { return TextRules::pieces(text); }
};
