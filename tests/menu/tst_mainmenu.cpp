/*
 * Drives the main menu screen on a navigator with menu records placed in the shared state, and
 * checks rows, title, state and return position after each path. A fresh fixture is built for each
 * test; open then resets and fills the shared record and pushes the menu, which sits at depth 2
 * above the company screen. Walks are lists of short texts that are turned into row taps, the
 * hardware key, the bar button or a plain pop, so a data table can spell out a whole path. Further
 * tests cover dispatch to function screens, links handed to the browser, the logout question and
 * the icons.
 */
#include "CompanyScreens.h"
#include "MainMenu_view.h"
#include "MenuScreens.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

using Json = QJsonObject;

namespace {

// Number and parent are JSON values so that a test can give either as a number or as text. An
// empty type leaves tmm_type out altogether, which is how the folders here are written.
Json record(const QJsonValue &no, const QJsonValue &parent, const QString &name,
            const QString &type = {}, const QString &icon = QStringLiteral("folder"))
{
    Json r {{"tmm_no", no}, {"tmm_parent", parent}, {"tmm_name", name}, {"tmm_icon", icon}};
    if (!type.isEmpty())
        r.insert("tmm_type", type);
    return r;
}

// Folders with numbers and numeric texts mixed, two levels deep, a link, a record of a
// type the client does not know, and one whose parent no record has.
QJsonArray sampleMenu()
{
    // Parents must match across number and text: "Sub folder" names its parent as "1" yet belongs
    // to record 1, and "Deep report" finds the record numbered "12" through the number 12. Nothing
    // has the number 77, so "Orphan" belongs to no level.
    return {
        record(1, "root", "Approvals"),
        record(11, 1, "Workflow", "workflow", "workflow"),
        record("12", "1", "Sub folder"),
        record(121, 12, "Deep report", "webview", "report"),
        record(2, "root", "Website", "link", "link"),
        record("3", "root", "Mystery", "mystery", "unknown-icon"),
        record(99, 77, "Orphan", "workflow"),
        record(4, "root", "Stock", "stock_balance_enquiry", "enquiry"),
    };
}

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private:
    // Null while another screen is on top, so a test can use the result only when the menu is in
    // front.
    MainMenu_view *menu() const { return qobject_cast<MainMenu_view *>(nav->top()); }
    ShareData *share() const { return ModelLocator::instance()->shareData(); }

    void open(const QJsonArray &records)
    {
        nav->push("CompanySelect_View"); // resets the shared record, as after a logout
        // The order matters: these values must follow the push above, which resets the record, and
        // the menu records must be in place before the menu screen is pushed and shows them.
        share()->setComp_id("5");
        share()->setUsername("ann");
        share()->setRole_name("Manager");
        share()->setCompany_name("Head office");
        share()->setServer("host:1");
        share()->setMenu(records);
        nav->push("MainMenu_view");
        QVERIFY(menu());
    }

    // Reads the level as it stands now, Back row included, so a position in this list is the row
    // number that the click handler takes.
    QStringList names() const
    {
        QStringList out;
        for (const QJsonValue &v : menu()->level())
            out.append(v.toObject().value("tmm_name").toString());
        return out;
    }

    // Gives -1 when no row has the name; with equal names the first one wins.
    int rowOf(const QString &name) const { return int(names().indexOf(name)); }

    // Steps: "tap NAME", "key" (hardware back), "bar" (action bar back), "pop".
    void walk(const QStringList &steps)
    {
        // "tap" and "bar" need the menu on top, so after a step that opens a function screen a
        // walk goes on with "pop".
        for (const QString &step : steps) {
            if (step.startsWith("tap ")) {
                // Looked up anew for each tap, since the rows change along the walk. The prefix
                // "tap " is four characters long, so "tap Sub folder" leaves "Sub folder".
                const int row = rowOf(step.mid(4));
                QVERIFY2(row >= 0, qPrintable("no row " + step.mid(4)));
                menu()->menuListClickHandler(row);
            } else if (step == "key") {
                nav->backKey();
            } else if (step == "bar") {
                menu()->backButtonHandler();
            } else if (step == "pop") {
                nav->pop();
            }
        }
    }

private slots:
    void init()
    {
        // Runs before each test function and each data row, so neither the screen stack nor the
        // recorded browser calls carry over. Both groups of screens are registered because open
        // pushes the company screen before the menu.
        fx.reset(new SignedInFixture(
            [](Navigator &n) {
                CompanyScreens::registerAll(n);
                MenuScreens::registerAll(n);
            },
            QString()));
        nav = &fx->nav;
    }
    void cleanup() { fx.reset(); }

    void firstShowIsTheTopLevel()
    {
        open(sampleMenu());
        // Four of the eight records have the parent "root"; they keep the order of the list, and
        // no Back row is added at the top.
        QCOMPARE(names(), QStringList({"Approvals", "Website", "Mystery", "Stock"}));
        QCOMPARE(menu()->title(), QStringLiteral("Main Menu"));
        QCOMPARE(menu()->previous_state(), QString());
        QCOMPARE(menu()->state(), QStringLiteral("normal"));
    }

    void walks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("title");
        const QStringList top {"Approvals", "Website", "Mystery", "Stock"};
        // "Back" is not among the sample records: the client puts it first on each level below the
        // top.
        const QStringList approvals {"Back", "Workflow", "Sub folder"};
        QTest::newRow("folder") << QStringList {"tap Approvals"} << approvals << "Approvals";
        QTest::newRow("Back row") << QStringList {"tap Approvals", "tap Back"} << top
                                  << "Main Menu";
        // The title always names the folder whose level shows, however it was reached.
        QTest::newRow("back key titles the top level")
            << QStringList {"tap Approvals", "key"} << top << "Main Menu";
        QTest::newRow("bar back as the key")
            << QStringList {"tap Approvals", "bar"} << top << "Main Menu";
        // Two levels deep the title is the inner folder's, and the rows are its own children only.
        QTest::newRow("second level") << QStringList {"tap Approvals", "tap Sub folder"}
                                      << QStringList {"Back", "Deep report"} << "Sub folder";
        QTest::newRow("second level Back row leads to the first")
            << QStringList {"tap Approvals", "tap Sub folder", "tap Back"} << approvals
            << "Approvals";
        QTest::newRow("then its own Back row to the top")
            << QStringList {"tap Approvals", "tap Sub folder", "tap Back", "tap Back"} << top
            << "Main Menu";
        QTest::newRow("two back keys")
            << QStringList {"tap Approvals", "tap Sub folder", "key", "key"} << top << "Main Menu";
        // The type "mystery" is handled like a folder. No record has 3 as its parent, so the Back
        // row stands alone.
        QTest::newRow("unknown type opens its own empty level")
            << QStringList {"tap Mystery"} << QStringList {"Back"} << "Mystery";
        QTest::newRow("and leads back to the top")
            << QStringList {"tap Mystery", "tap Back"} << top << "Main Menu";
        // Tapping a link leaves the rows where they are, but the title becomes the link's name.
        QTest::newRow("link keeps the level")
            << QStringList {"tap Approvals", "tap Back", "tap Website"} << top << "Website";
        // "pop" removes the function screen directly; the menu must come up on the level it was
        // left at, not on the top one.
        QTest::newRow("back from a function screen")
            << QStringList {"tap Approvals", "tap Workflow", "pop"} << approvals << "Approvals";
        QTest::newRow("back from a second-level function screen")
            << QStringList {"tap Approvals", "tap Sub folder", "tap Deep report", "pop"}
            << QStringList {"Back", "Deep report"} << "Sub folder";
        // After the return the menu still knows its parent level: the key goes up one step to
        // "Approvals", not straight to the top.
        QTest::newRow("then up by the key")
            << QStringList {"tap Approvals", "tap Sub folder", "tap Deep report", "pop", "key"}
            << approvals << "Approvals";
        // The earlier visit to "Approvals" must leave no trace: the screen was opened from the top
        // level, so that is where the return leads.
        QTest::newRow("back from a top-level function screen")
            << QStringList {"tap Approvals", "tap Back", "tap Stock", "pop"} << top << "Main Menu";
    }
    void walks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QString, title);
        open(sampleMenu());
        walk(steps);
        // Each walk in the table ends on the menu; a null here means that another screen was left
        // on top.
        QVERIFY(menu());
        QCOMPARE(names(), rows);
        QCOMPARE(menu()->title(), title);
        QCOMPARE(menu()->state(), QStringLiteral("normal"));
        // Walking folders never moves the return position; only a dispatch does.
        if (!steps.contains("pop") && !steps.contains("tap Website"))
            QCOMPARE(share()->last_menu(), QString());
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("screen");
        // True where the opened screen is handed the tapped menu record as its data, false where
        // it gets none.
        QTest::addColumn<bool>("handsRecord");
        QTest::newRow("workflow") << "workflow"
                                  << "WFList_View" << false;
        QTest::newRow("master_workflow") << "master_workflow"
                                         << "MasterWFList_View" << false;
        QTest::newRow("eleave") << "eleave"
                                << "ELeaveList_View" << false;
        QTest::newRow("webview") << "webview"
                                 << "RptDetail_View" << true;
        QTest::newRow("report_query") << "report_query"
                                      << "RptQuery_View" << true;
        QTest::newRow("stock") << "stock_balance_enquiry"
                               << "StockBalanceEnquiry_View" << true;
        QTest::newRow("debtor") << "debtor_ageing_enquiry"
                                << "DebtorAgeingEnquiry_View" << true;
        QTest::newRow("catalogue") << "product_catalogue"
                                   << "ProductCatalogue_View" << true;
        QTest::newRow("messages") << "broadcast_message"
                                  << "MessageList_View" << false;
        QTest::newRow("clock_in") << "clock_in"
                                  << "ClockIn_View" << false;
    }
    void dispatch()
    {
        QFETCH(QString, type);
        QFETCH(QString, screen);
        QFETCH(bool, handsRecord);
        // The leaf names its parent as the text "7" while the folder has the number 7. The extra
        // fields added below show that the record is handed over whole, not rebuilt from a few
        // known fields.
        Json leaf = record(10, "7", "Leaf", type);
        leaf.insert("tmm_url", "http://host/rpt");
        leaf.insert("tmm_rpt_start_date", "STARTOFTHISMONTH");
        open({record(7, "root", "Folder"), leaf});
        walk({"tap Folder", "tap Leaf"});
        QCOMPARE(nav->topName(), screen);
        // The company screen, the menu and the opened screen make three.
        QCOMPARE(nav->depth(), 3);
        const QVariant data = nav->entries().last().data;
        if (handsRecord)
            QCOMPARE(data.toJsonObject(), leaf);
        else
            QVERIFY(!data.isValid());
        // The return position is the folder that the leaf was tapped in, not the leaf itself, and
        // the number 7 is kept as text.
        QCOMPARE(share()->last_menu(), QStringLiteral("7"));
        QCOMPARE(share()->last_menu_title(), QStringLiteral("Folder"));
        QVERIFY(fx->env.browser.opened.isEmpty());
    }

    void links_data()
    {
        QTest::addColumn<QJsonValue>("url");
        // An empty text here means that the browser must not be called at all.
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << QJsonValue("https://example.com/a?b=1")
                               << "https://example.com/a?b=1";
        QTest::newRow("http with port")
            << QJsonValue("http://10.0.0.5:8080/x") << "http://10.0.0.5:8080/x";
        // A null value makes the test leave tmm_url out of the record, unlike the next row, where
        // the field is there but empty.
        QTest::newRow("no address") << QJsonValue() << "";
        QTest::newRow("empty") << QJsonValue("") << "";
        QTest::newRow("local file") << QJsonValue("file:///etc/passwd") << "";
        QTest::newRow("other scheme") << QJsonValue("javascript:alert(1)") << "";
    }
    void links()
    {
        QFETCH(QJsonValue, url);
        QFETCH(QString, opened);
        Json link = record(2, 1, "Site", "link", "link");
        if (!url.isNull())
            link.insert("tmm_url", url);
        open({record(1, "root", "Folder"), link});
        walk({"tap Folder", "tap Site"});
        // These checks hold for refused addresses too: the menu stays on top with the same rows,
        // and the title takes the link's name whether or not a page opens.
        QCOMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(names(), QStringList({"Back", "Site"}));
        QCOMPARE(menu()->title(), QStringLiteral("Site"));
        // The screen's title is the link's by now, but the remembered title is still that of the
        // folder around it.
        QCOMPARE(share()->last_menu_title(), QStringLiteral("Folder"));
        // A link is a dispatch like any other: the return position is the link's level.
        QCOMPARE(share()->last_menu(), QStringLiteral("1"));
        if (opened.isEmpty())
            QVERIFY(fx->env.browser.opened.isEmpty());
        else
            QCOMPARE(fx->env.browser.opened, QList<QUrl>({QUrl(opened)}));
    }

    void serverRecordNamedBackFirst()
    {
        open({record(5, "root", "Back"), record(6, "root", "Reports"),
              record(7, 5, "Inside", "workflow")});
        // The back key follows a first row named "Back" even when it is the server's own record.
        // It therefore opens the level of record 5 instead of asking for the logout, and the title
        // stays "Main Menu".
        nav->backKey();
        QCOMPARE(menu()->state(), QStringLiteral("normal")); // no logout question
        QCOMPARE(names(), QStringList({"Back", "Inside"}));
        // tmm_back is read from the first row here because the name alone cannot tell the client's
        // Back row from the server's record.
        QCOMPARE(menu()->title(), QStringLiteral("Main Menu"));
        // Its Back row is the client's own and leads to the top level.
        QCOMPARE(menu()->level().first().toObject().value("tmm_back").toInt(), 1);
        walk({"tap Back"});
        QCOMPARE(names(), QStringList({"Back", "Reports"}));
        walk({"tap Reports"});
        QCOMPARE(menu()->title(), QStringLiteral("Reports"));
        // The key leaves the level of "Reports", which has no children. The tap then hits the
        // server's record in row 0 and lands on the level of record 5 once more, again under the
        // title "Main Menu".
        walk({"key", "tap Back"});
        QCOMPARE(menu()->title(), QStringLiteral("Main Menu"));
        QCOMPARE(names(), QStringList({"Back", "Inside"}));
    }

    void logoutQuestionAtTheTop_data()
    {
        QTest::addColumn<QString>("from");
        // The hardware key and the bar button have to behave alike, so each starting state is
        // tried with both.
        QTest::addColumn<bool>("byKey");
        QTest::newRow("normal key") << "normal" << true;
        QTest::newRow("normal bar") << "normal" << false;
        QTest::newRow("setting key closes the panel") << "setting" << true;
        QTest::newRow("setting bar closes the panel") << "setting" << false;
    }
    void logoutQuestionAtTheTop()
    {
        QFETCH(QString, from);
        QFETCH(bool, byKey);
        open(sampleMenu());
        menu()->setState(from);
        if (from == QLatin1String("setting")) {
            // The open panel closes first: asking from it again would trap the user.
            if (byKey)
                nav->backKey();
            else
                menu()->backButtonHandler();
            QCOMPARE(menu()->state(), QStringLiteral("normal"));
            // Closing the panel uses up the whole back step: no screen is popped and no question
            // is asked.
            QCOMPARE(nav->depth(), 2);
            return;
        }
        if (byKey)
            nav->backKey();
        else
            menu()->backButtonHandler();
        // The question is a state of the menu and not a screen of its own, so the depth stays at
        // 2.
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(menu()->state(), QStringLiteral("logout"));
        QCOMPARE(menu()->previous_state(), from);
        nav->backKey(); // the question stays, with its own way back
        QCOMPARE(menu()->state(), QStringLiteral("logout"));
        menu()->logoutNoHandler();
        // Answering no goes back to the state kept in previous_state when the question was asked.
        QCOMPARE(menu()->state(), from);
        QCOMPARE(menu()->panelOpen(), from == "setting");
    }

    void emptyMenuAsksForTheLogout()
    {
        // The parent 5 is not in the list, so the top level has no rows at all. Going back must
        // cope without a first row to look at and ask for the logout.
        open({record(1, 5, "Nowhere")});
        QVERIFY(names().isEmpty());
        nav->backKey();
        QCOMPARE(menu()->state(), QStringLiteral("logout"));
        menu()->logoutYesHandler();
        QCOMPARE(nav->topName(), QStringLiteral("CompanySelect_View"));
    }

    void logoutFromFourScreensDeep()
    {
        open(sampleMenu());
        walk({"tap Approvals", "tap Workflow"});
        nav->push("Detail");
        nav->push("Third");
        nav->push("Fourth");
        // The company screen, the menu, the workflow list and the three pushed here make six, four
        // of them above the menu.
        QCOMPARE(nav->depth(), 6);
        // Checked before the logout so that the empty value afterwards shows a reset and not a
        // field that was never set.
        QCOMPARE(share()->last_menu(), QStringLiteral("1"));
        // Question and answer go to the same screen. The pointer is not used after the answer,
        // which takes that screen off the stack.
        Screen *top = nav->top();
        top->logoutButtonHandler();
        top->logoutYesHandler();
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topName(), QStringLiteral("CompanySelect_View"));
        // The logout has to empty the shared record as well as the stack, or the next sign-in
        // would start with the old company, server and menu.
        QCOMPARE(share()->comp_id(), QString());
        QCOMPARE(share()->server(), QString());
        QCOMPARE(share()->last_menu(), QString());
        QCOMPARE(share()->last_menu_title(), QString());
        QVERIFY(share()->menu().isEmpty());
    }

    void logoutFromThePanel()
    {
        open(sampleMenu());
        walk({"tap Approvals"});
        // No company name is set yet, so the profile comes first. Setting one below adds a line at
        // the top and moves the profile from index 0 to 1.
        QCOMPARE(
            menu()->settingLabels(),
            QStringList({"Profile: Head office", "User: ann", "Role: Manager", "Server: host:1"}));
        // The company signed in to heads the panel, over the profile's name.
        share()->setComp_name(QStringLiteral("Head Office Trading"));
        QCOMPARE(menu()->settingLabels().value(0), QStringLiteral("Head Office Trading"));
        QCOMPARE(menu()->settingLabels().value(1), QStringLiteral("Profile: Head office"));
        menu()->settingButtonHandler();
        QCOMPARE(menu()->state(), QStringLiteral("setting"));
        // Rows take no tap while the panel is open.
        menu()->menuListClickHandler(rowOf("Workflow"));
        QCOMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(menu()->title(), QStringLiteral("Approvals"));
        menu()->logoutButtonHandler();
        // The question remembers that the panel was open, so "no" leads back to the panel and not
        // to the plain menu.
        QCOMPARE(menu()->previous_state(), QStringLiteral("setting"));
        menu()->logoutNoHandler();
        QCOMPARE(menu()->state(), QStringLiteral("setting"));
        // Back in the panel the list must be off again, just as before the question.
        QVERIFY(!menu()->listEnabled());
        menu()->mainAreaMoveHandler();
        QCOMPARE(menu()->state(), QStringLiteral("normal"));
        // The state is normal already, but the end of the slide is reported by hand before the
        // next tap, which then has to open the workflow screen.
        menu()->slideOutFinished();
        menu()->menuListClickHandler(rowOf("Workflow"));
        QCOMPARE(nav->topName(), QStringLiteral("WFList_View"));
    }

    void tapOutsideTheRowsDoesNothing()
    {
        open(sampleMenu());
        // The four top-level rows have the numbers 0 to 3, so -1 and 4 are the nearest values
        // outside them.
        menu()->menuListClickHandler(-1);
        menu()->menuListClickHandler(4);
        QCOMPARE(menu()->title(), QStringLiteral("Main Menu"));
        QCOMPARE(share()->last_menu_title(), QString());
        QCOMPARE(names().size(), 4);
    }

    void icons_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("file");
        QTest::newRow("folder_graph") << "folder_graph"
                                      << "IconFolderGraph.png";
        QTest::newRow("report") << "report"
                                << "IconGraph.png";
        QTest::newRow("folder") << "folder"
                                << "IconFolder.png";
        QTest::newRow("link") << "link"
                              << "IconFolderLink.png";
        QTest::newRow("broadcast_message") << "broadcast_message"
                                           << "IconFolderMessage.png";
        QTest::newRow("workflow") << "workflow"
                                  << "IconFolderWorkFlow.png";
        QTest::newRow("clock_in") << "clock_in"
                                  << "IconClockIn.png";
        QTest::newRow("enquiry") << "enquiry"
                                 << "IconFolderEnquiry.png";
        QTest::newRow("back") << "back"
                              << "IconFolderBack.png";
        // Matching is case sensitive: "folder" has a picture, while "Folder" counts as unknown and
        // gives an empty address.
        QTest::newRow("unknown") << "Folder"
                                 << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void icons()
    {
        QFETCH(QString, icon);
        QFETCH(QString, file);
        const QString url = MainMenu_view::iconFor(icon);
        QCOMPARE(url, file.isEmpty() ? QString() : "qrc:/assets/images/" + file);
        // The address alone does not show that the picture exists, so the file is looked up in the
        // source tree as well. The macro has to be a string literal, as it is joined with the path
        // at compile time.
        if (!file.isEmpty())
            QVERIFY2(QFile::exists(QStringLiteral(REVEZ_SOURCE_DIR "/assets/images/") + file),
                     qPrintable(file));
    }

    void rowsCarryTheirIcon()
    {
        open(sampleMenu());
        walk({"tap Mystery"});
        // The pointer is fetched once and read after later taps too, so the menu has to refill the
        // same model and not replace it.
        const RowModel *rows = menu()->rows();
        QCOMPARE(rows->value(0, "icon").toString(),
                 QStringLiteral("qrc:/assets/images/IconFolderBack.png"));
        walk({"tap Back"});
        // Back at the top the Back row is gone from the model too, which leaves four rows with
        // "Approvals" in row 0.
        QCOMPARE(rows->count(), 4);
        QCOMPARE(rows->value(0, "icon").toString(),
                 QStringLiteral("qrc:/assets/images/IconFolder.png"));
        QCOMPARE(rows->value(2, "icon").toString(), QString()); // unknown icon
        QCOMPARE(rows->value(2, "tmm_name").toString(), QStringLiteral("Mystery"));
    }

private:
    std::unique_ptr<SignedInFixture> fx;
    // Borrowed from the fixture: init sets it, and it is valid until cleanup destroys that
    // fixture.
    Navigator *nav = nullptr;
};

// Runs on a QCoreApplication without a window; the tests call the screens' handlers directly.
QTEST_GUILESS_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
