#pragma once

#include "Screen.h"

class MainMenu_view : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    MainMenu_view(Navigator *navigator, const QVariant &data) : Screen(navigator, data) { }
};
