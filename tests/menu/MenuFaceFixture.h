#pragma once

#include "Navigator.h"

#include <QObject>
#include <QVariantList>

#include <memory>

// What the menu face tests stand on: a real MainMenu_view over a stub bottom screen, with
// a signed-in context and the given menu in the shared state record.
class MenuFaceFixture : public QObject
{
    Q_OBJECT

public:
    MenuFaceFixture();
    ~MenuFaceFixture() override;

    Q_INVOKABLE QObject *open(const QVariantList &menu);
    Q_INVOKABLE QString topName() const;
    Q_INVOKABLE int depth() const;

private:
    std::unique_ptr<Navigator> m_nav;
};
