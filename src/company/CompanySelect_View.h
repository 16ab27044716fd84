#pragma once

#include "Screen.h"

class CompanySelect_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    CompanySelect_View(Navigator *navigator, const QVariant &data) : Screen(navigator, data) { }
};
