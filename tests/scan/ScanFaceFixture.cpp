#include "ScanFaceFixture.h"

#include "CodeImages.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>

QImage ScanFaceFixture::codePicture(const QString &text) const
{
    return CodeImages::scene(CodeImages::code(ZXing::BarcodeFormat::QRCode, text, 200, 200));
}

bool ScanFaceFixture::multimediaLoaded() const
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6Multimedia.so");
}

QVariantMap ScanFaceFixture::accessible(QObject *item) const
{
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    if (!iface)
        return {};
    QVariantMap out;
    out.insert(QStringLiteral("name"), iface->text(QAccessible::Name));
    out.insert(QStringLiteral("description"), iface->text(QAccessible::Description));
    out.insert(QStringLiteral("role"), int(iface->role()));
    const QAccessible::State state = iface->state();
    out.insert(QStringLiteral("visible"), !state.invisible);
    out.insert(QStringLiteral("enabled"), !state.disabled);
    QStringList actions;
    if (QAccessibleActionInterface *act = iface->actionInterface())
        actions = act->actionNames();
    out.insert(QStringLiteral("actions"), actions);
    return out;
}

bool ScanFaceFixture::press(QObject *item) const
{
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    QAccessibleActionInterface *act = iface ? iface->actionInterface() : nullptr;
    if (!act || !act->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    act->doAction(QAccessibleActionInterface::pressAction());
    return true;
}
