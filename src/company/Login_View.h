#pragma once

#include "Screen.h"

class Login_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    Login_View(Navigator *navigator, const QVariant &data) : Screen(navigator, data) { }
};
