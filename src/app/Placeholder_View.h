#pragma once

#include "Screen.h"

// Stands where a menu function has no screen in this version: it says so, names the
// function, and leads back.
class Placeholder_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    Placeholder_View(Navigator *navigator, const QVariant &data);
    QString message() const;
};
