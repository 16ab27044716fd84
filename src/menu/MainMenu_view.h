#pragma once

#include "RowModel.h"
#include "Screen.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// The server's menu tree, one level at a time: folders open levels below with a Back row
// first, the other records open their function screens by type, links open in the
// device's browser. The level to come back to lives in the shared state record, since
// the screen is discarded while a function screen covers it. At the top level, going back
// asks for the logout.
class MainMenu_view : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    // The current level as list rows: `tmm_name`, and `icon`, the picture to show ("" when
    // the record's icon is not known).
    // and `waiting`, how many wait in the list a leaf opens or, for a folder, in those
    // beneath it (-1: not known, or nothing counted), with `waiting_text` ("3 waiting").
    Q_PROPERTY(RowModel *rows READ rows CONSTANT)
    // Whether the application counts what waits; then the setting panel offers the switch.
    Q_PROPERTY(bool countsOffered READ countsOffered CONSTANT)
    // "Check for new items", kept per profile.
    Q_PROPERTY(
        bool checkNewItems READ checkNewItems WRITE setCheckNewItems NOTIFY checkNewItemsChanged)

public:
    MainMenu_view(Navigator *navigator, const QVariant &data);

    void start() override;

    QJsonArray level() const { return m_level; }
    RowModel *rows() const { return m_rows; }

    // The picture of a `tmm_icon`, or "" for an icon the table does not know.
    static QString iconFor(const QString &tmmIcon);
    // The screen each function type opens (type -> screen name).
    static QHash<QString, QString> dispatchScreens();

    Q_INVOKABLE void menuListClickHandler(int row);

    bool countsOffered() const;
    bool checkNewItems() const;
    void setCheckNewItems(bool on);
    // What a row says of its count to a screen reader: "3 waiting", or "".
    static QString waitingText(int count);

    // Opens the list of a menu type as a tap on its leaf would, from wherever the user is
    // (a notification was activated): the screens above the main menu go, and the main
    // menu comes back to the leaf's level. False when the menu has no such leaf or the
    // main menu is not on the stack (signed out).
    static bool openList(Navigator &navigator, const QString &type);

signals:
    void levelChanged();
    void checkNewItemsChanged();

protected:
    // Both back ways: one level up; at the top level, the logout question.
    void stepBack() override;

private:
    // Records of the level whose parent is `id`, in menu order.
    QJsonArray recordsOf(const QJsonValue &id) const;
    QJsonValue parentOf(const QJsonValue &id) const;
    static QJsonObject backRow(const QJsonValue &parent);
    void showLevel(const QJsonArray &rows);
    void openLevel(const QJsonObject &record);
    void dispatch(const QJsonObject &record);
    // The rows' counts as the application knows them now.
    void applyCounts();
    int waitingOf(const QJsonObject &record) const;
    int waitingUnder(const QJsonValue &folder, QList<QJsonValue> &seen) const;

    QJsonArray m_menu;
    QJsonArray m_level;
    RowModel *m_rows;
};
