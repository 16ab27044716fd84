/*
 * Drives the company selection screen through its handlers, without a window, over the store,
 * navigator and scripted server of one fixture. Each test gets a fresh fixture, puts its profiles
 * into the store and only then calls open(), because the screen reads the store as it is made. It
 * then calls handlers in the order a user would tap and checks the state name, the form, the
 * stored profiles, the requests received and the shared record. Server replies are queued before
 * the tap that sends the request, and results that come over the network or from the keychain are
 * awaited with the QTRY macros.
 */
#include "CompanyScreens.h"
#include "CompanySelect_View.h"
#include "FileSystem.h"
#include "Login_View.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "Platform.h"
#include "PlatformDoubles.h"
#include "ShareData.h"
#include "SignedInFixture.h"
#include "cls_LocalStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

class TestCompanySelect : public QObject
{
    Q_OBJECT

private:
    // Looked up anew at each call, since open() may replace the screen. It is null once another
    // screen, such as Login_View, is on top, so it serves only while this one is showing.
    CompanySelect_View *screen() const { return qobject_cast<CompanySelect_View *>(nav->top()); }
    ShareData *share() const { return ModelLocator::instance()->shareData(); }

    // The bottom of the stack, made (or made anew) over what the store holds now.
    void open()
    {
        // The first call in a test pushes; a later one swaps the top, so the depth stays 1 while a
        // new screen reads the store again.
        if (nav->depth() == 0)
            nav->push("CompanySelect_View");
        else
            nav->replaceTop("CompanySelect_View");
        QVERIFY(screen());
    }

    void addProfile(const QString &name, const QString &at, const QString &cust)
    {
        // The fixture takes the customer ID before the address and this helper takes it after, so
        // the two are swapped here. Both are strings, and the compiler would not notice a mix-up.
        fx->addProfile(name, cust, at);
    }

    // Reads 1 for the highlighted row and 0 for the others; a row without the mark reads 0 as
    // well.
    int selectedMark(int row) const { return screen()->rows()->value(row, "selected").toInt(); }

    // Only sets the form's three fields; nothing is checked or stored until
    // saveButtonClickHandler().
    void fill(const QString &name, const QString &server, const QString &cust)
    {
        screen()->setTxtCompanyName(name);
        screen()->setTxtServerAddress(server);
        screen()->setTxtCustId(cust);
    }

private slots:
    // Nothing signed in to yet: the screen is the bottom, and Login_View a stand-in.
    void init()
    {
        fx.reset(new SignedInFixture({}, QString()));
        QVERIFY(fx->started);
        // Both pointers borrow from the fixture and are valid only until cleanup() resets it.
        nav = &fx->nav;
        server = &fx->server;
        // Screens are pushed by name, so the real one has to be registered before a test calls
        // open(). The empty URL leaves it without a QML face.
        nav->registerScreen<CompanySelect_View>("CompanySelect_View", QUrl());
    }
    // Runs after each test, failed ones too, so no profile, queued reply or request count carries
    // over to the next.
    void cleanup() { fx.reset(); }

    // Follows the states emptyCompany, normal, add and edit. Saving does not close the form: it
    // turns the blank form into the editor of the profile just added, which is why the ID becomes
    // masked and the edit buttons appear only after the save.
    void firstStartAddsTheFirstProfile()
    {
        open();
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany"));
        screen()->emptyCompanyCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        screen()->settingButtonHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QVERIFY(!screen()->custIdMasked());
        QVERIFY(!screen()->editButtonsVisible());
        fill("Head office", "10.0.0.5:8080", "C-77");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QVERIFY(screen()->custIdMasked());
        QVERIFY(screen()->editButtonsVisible());
        QCOMPARE(screen()->profileCount(), 1);
        QCOMPARE(screen()->currentProfile(), 0);
        QCOMPARE(screen()->rows()->value(0, "company_name").toString(),
                 QStringLiteral("Head office"));
        QCOMPARE(selectedMark(0), 1);
        QCOMPARE(screen()->txtCustId(), QStringLiteral("C-77")); // the form keeps the saved values
        const QJsonObject stored = cls_LocalStore().readCompanies().first().toObject();
        QCOMPARE(stored.value("server_address").toString(), QStringLiteral("10.0.0.5:8080"));
        // The highlight belongs to the list on screen. Neither it nor a row's position may reach
        // the store, where it would outlive the screen.
        QVERIFY(!stored.contains("selected"));
        QVERIFY(!stored.contains("index"));
    }

    // Each row leaves exactly one field empty, so that each of the three checks has to refuse the
    // form by itself.
    void missingFieldIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("cust");
        QTest::newRow("no name") << ""
                                 << "host"
                                 << "C1";
        QTest::newRow("no server") << "A"
                                   << ""
                                   << "C1";
        QTest::newRow("no customer") << "A"
                                     << "host"
                                     << "";
    }
    void missingFieldIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, cust);
        open();
        screen()->settingButtonHandler();
        fill(name, address, cust);
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), QStringLiteral("Please fill in all information"));
        // The alert covers the form, and previous_state names what lies beneath it; closing the
        // alert goes back there.
        QCOMPARE(screen()->previous_state(), QStringLiteral("add"));
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        // What the user typed is still there to complete.
        QCOMPARE(screen()->txtCompanyName(), name);
        QCOMPARE(screen()->txtServerAddress(), address);
        QCOMPARE(screen()->txtCustId(), cust);
        QVERIFY(cls_LocalStore().readCompanies().isEmpty());
    }

    // Only an empty string counts as missing. A single blank in each field is enough to save the
    // profile, so trimming the fields before the check would break this.
    void blanksCountAsFilled()
    {
        open();
        screen()->settingButtonHandler();
        fill(" ", " ", " ");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(cls_LocalStore().readCompanies().size(), 1);
    }

    void editKeepsRememberedSignIns()
    {
        addProfile("A", "old-host", "C1");
        // Remembered sign-ins are filed under customer ID and server address together. Changing
        // the address changes that key, so the save has to carry the list along: the one sign-in
        // under C1 and old-host must be found under C1 and new-host afterwards.
        cls_LocalStore().writeLogin(
            "C1", "old-host",
            QJsonArray {QJsonObject {
                {"username", "ali"}, {"password", "pw"}, {"comp_id", 1}, {"last_login", 5.0}}});
        open();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(screen()->txtServerAddress(), QStringLiteral("old-host"));
        screen()->setTxtServerAddress("new-host");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(cls_LocalStore().readLogin("C1", "new-host").size(), 1);
    }

    // The same refusal as in missingFieldIsRefused(), met from the editor of an existing profile,
    // so the way back leads to edit and not to add.
    void editAlertKeepsTheForm()
    {
        addProfile("A", "host", "C1");
        open();
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        screen()->setTxtCompanyName("");
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->previous_state(), QStringLiteral("edit"));
        // The editor beneath the alert stays the editor of this profile, its ID masked.
        QCOMPARE(screen()->state(), QStringLiteral("alert"));
        QVERIFY(screen()->custIdMasked());
        QVERIFY(screen()->editButtonsVisible());
        QCOMPARE(screen()->editorTitle(), QStringLiteral("Edit company"));
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QVERIFY(screen()->custIdMasked());
        QCOMPARE(screen()->txtServerAddress(), QStringLiteral("host"));
        // Masking concerns only what is shown; the property still holds the real ID, so a later
        // save writes C1.
        QCOMPARE(screen()->txtCustId(), QStringLiteral("C1"));
    }

    // A new profile that could not be written is reported, and the form stays a new
    // profile's: the next Save adds it rather than overwriting the one edited before.
    void failedAddIsReportedAndOverwritesNothing()
    {
        addProfile("A", "h1", "C1");
        addProfile("B", "h2", "C2");
        open();
        screen()->settingButtonHandler();
        // Profile B is opened first so that the editor has a current row. If New left that row in
        // place, the second save below would land on B.
        screen()->editListClickHandler(1);
        screen()->newButtonClickHandler();
        fill("New", "h3", "C3");
        RecordingFileSystem fs;
        // Makes the rename step of the store's write fail, so the save gets as far as the file
        // system and is refused there.
        fs.failing = "rename";
        Platform::setFileSystem(&fs);
        screen()->saveButtonClickHandler();
        // Put back before the first check: a failing QCOMPARE returns from the test at once, and
        // the platform would be left pointing at the local fs after its end. The second save below
        // also needs working renames.
        Platform::setFileSystem(nullptr);
        QCOMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), CompanySelect_View::writeFailedText());
        // The failed profile must not linger in the list either: it still counts A and B only.
        QCOMPARE(screen()->profileCount(), 2);
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->txtCompanyName(), QStringLiteral("New"));
        QCOMPARE(screen()->txtCustId(), QStringLiteral("C3"));
        screen()->saveButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        // With A at 0 and B at 1, the new profile is appended at 2.
        QCOMPARE(screen()->currentProfile(), 2);
        const QJsonArray stored = cls_LocalStore().readCompanies();
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(1).toObject().value("company_name").toString(), QStringLiteral("B"));
        QCOMPARE(stored.at(2).toObject().value("company_name").toString(), QStringLiteral("New"));
    }

    // A delete that could not be written leaves the editor on its profile, so Save and
    // Delete still act on it.
    void failedDeleteKeepsTheProfileInTheEditor()
    {
        addProfile("A", "h1", "C1");
        addProfile("B", "h2", "C2");
        open();
        screen()->settingButtonHandler();
        screen()->editListClickHandler(1);
        RecordingFileSystem fs;
        // The delete has to write the shortened list, so the same failing rename stops it.
        fs.failing = "rename";
        Platform::setFileSystem(&fs);
        screen()->deleteButtonClickHandler();
        Platform::setFileSystem(nullptr);
        QCOMPARE(screen()->alert_detail(), CompanySelect_View::writeFailedText());
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("edit"));
        QCOMPARE(screen()->currentProfile(), 1);
        // The highlight and the form must name the same profile, or the user would see one and act
        // on another.
        QCOMPARE(screen()->highlightedRow(), 1);
        QCOMPARE(screen()->txtCompanyName(), QStringLiteral("B"));
        QCOMPARE(screen()->profileCount(), 2);

        // Shows that the editor is still tied to row 1 by using it: Save changes the stored entry
        // at index 1, and Delete, now able to write, removes it and leaves one profile.
        screen()->setTxtCompanyName("B2");
        screen()->saveButtonClickHandler();
        QCOMPARE(cls_LocalStore().readCompanies().at(1).toObject().value("company_name").toString(),
                 QStringLiteral("B2"));
        screen()->deleteButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(cls_LocalStore().readCompanies().size(), 1);
    }

    void deleteAndNew()
    {
        addProfile("A", "h1", "C1");
        addProfile("B", "h2", "C2");
        addProfile("C", "h3", "C3");
        open();
        screen()->settingButtonHandler();
        // Takes the middle one of three, so that both neighbours can be checked: A stays at 0 and
        // C moves up from 2 to 1.
        screen()->editListClickHandler(1);
        screen()->deleteButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->profileCount(), 2);
        const QJsonArray stored = cls_LocalStore().readCompanies();
        QCOMPARE(stored.at(0).toObject().value("company_name").toString(), QStringLiteral("A"));
        QCOMPARE(stored.at(1).toObject().value("company_name").toString(), QStringLiteral("C"));
        // A row is picked first so that there is a form to empty and a highlight to clear; New has
        // to undo both.
        screen()->editListClickHandler(1);
        screen()->newButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->txtCompanyName(), QString());
        QCOMPARE(screen()->rows()->count(), 2);
        // No row may stay marked, as the blank form belongs to none of them.
        for (int row = 0; row < screen()->rows()->count(); ++row)
            QCOMPARE(selectedMark(row), 0);
    }

    // Removing the last profile leads to the blank add form, where a new one can be typed at once.
    // The emptyCompany state is chosen as the screen is made, so it takes a second open() to see
    // it.
    void deletingTheOnlyProfileStaysInTheEditor()
    {
        addProfile("A", "h1", "C1");
        open();
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        screen()->deleteButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
        QCOMPARE(screen()->profileCount(), 0);
        open(); // made anew: now the empty-company alert shows
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany"));
    }

    void editorClosesBySettingAndFingerMove()
    {
        addProfile("A", "h1", "C1");
        open();
        // The spy is tied to this one screen object, so open() must not be called again while the
        // counts matter.
        QSignalSpy in(screen(), &Screen::playSlideIn);
        screen()->settingButtonHandler();
        QVERIFY(!screen()->listEnabled());
        QCOMPARE(in.count(), 1);
        // A resize while the editor is open plays the slide again, which brings the count to 2.
        screen()->resizeHandler(900, 500);
        QCOMPARE(in.count(), 2);
        screen()->mainAreaMoveHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        // No face runs here to play the animation, so the test reports its end itself. The list is
        // expected back only after that.
        screen()->slideOutFinished();
        QVERIFY(screen()->listEnabled());
        screen()->settingButtonHandler();
        screen()->editListClickHandler(0);
        // The setting button works as a toggle: pressed over an open editor, it closes it and
        // empties the form.
        screen()->settingButtonHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        QCOMPARE(screen()->txtCompanyName(), QString());
    }

    void registrationSucceeds()
    {
        // The customer ID holds a blank and an ampersand, which form encoding has to escape; a
        // bare ampersand would end the field and start another one.
        addProfile("Head office", server->address(), "CUST 1&2");
        open();
        // The code is text here and a number in the next test; both have to count as success.
        const QJsonObject reply {
            {"code", "200"},
            {"company_list", QJsonArray {QJsonObject {{"comp_name", "X"}, {"comp_id", 1}}}}};
        server->queueJson(reply);
        screen()->companyListClickHandler(0);
        // Compared without waiting: the state changes inside the handler, before the event loop
        // can deliver any reply.
        QCOMPARE(screen()->state(), QStringLiteral("loading"));
        QTRY_COMPARE(nav->topName(), QStringLiteral("Login_View"));
        const auto r = server->last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/companyRegister"));
        QCOMPARE(r.names(), QStringList({"cust_id", "app_secret"}));
        QCOMPARE(r.field("cust_id"), QStringLiteral("CUST 1&2"));
        // The whole reply is handed to Login_View as its push data, since that screen takes its
        // companies from there.
        QCOMPARE(nav->entries().last().data.toJsonObject(), reply);
        // On success the tapped profile's address, ID and name go into the shared record, where
        // the next screens find them.
        QCOMPARE(share()->server(), server->address());
        QCOMPARE(share()->cust_id(), QStringLiteral("CUST 1&2"));
        QCOMPARE(share()->company_name(), QStringLiteral("Head office"));
    }

    // The code alone decides on success. Without a company_list the sign-in screen still opens and
    // has to cope with having no company.
    void registrationWithoutCompanyListStillPushes()
    {
        addProfile("A", server->address(), "C1");
        open();
        server->queueJson({{"code", 200}});
        screen()->companyListClickHandler(0);
        QTRY_COMPARE(nav->topName(), QStringLiteral("Login_View"));
    }

    void registrationFailures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        // The -1 is no Fault value; it tells the test to queue a proper reply with code 404. The
        // other rows are broken replies and share one general text.
        QTest::newRow("refused") << -1 << "Invalid CustId.";
        QTest::newRow("HTTP 500") << int(ScriptedServer::Fault::HttpError)
                                  << "Unsuccessful, Please try again.";
        QTest::newRow("not JSON") << int(ScriptedServer::Fault::NotJson)
                                  << "Unsuccessful, Please try again.";
        QTest::newRow("closed connection")
            << int(ScriptedServer::Fault::Close) << "Unsuccessful, Please try again.";
    }
    void registrationFailures()
    {
        QFETCH(int, fault);
        QFETCH(QString, text);
        addProfile("A", server->address(), "C1");
        open();
        // The server's own message, Unknown, is not shown for a refused ID; the expected text is
        // the screen's fixed one.
        if (fault < 0)
            server->queueJson({{"code", 404}, {"message", "Unknown"}});
        else
            server->queueFault(ScriptedServer::Fault(fault));
        screen()->companyListClickHandler(0);
        QTRY_COMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), text);
        QCOMPARE(screen()->previous_state(), QStringLiteral("normal"));
        // The shared record is filled only on success, so the address must still be empty after
        // each of these failures.
        QCOMPARE(share()->server(), QString());
        QCOMPARE(nav->depth(), 1);
        // Runs the event loop a little longer, so that a repeated request would have time to
        // arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(server->count(), 1); // sent once, never again behind the user's back
        screen()->alertCloseHandler();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
    }

    // With one profile the only valid row is 0, so -1 and 1 are the nearest values on either side
    // of the range.
    void tapOutsideTheRowsDoesNothing()
    {
        addProfile("A", server->address(), "C1");
        open();
        screen()->companyListClickHandler(-1);
        screen()->companyListClickHandler(1);
        screen()->editListClickHandler(-1);
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        // A request sent by mistake would arrive only once the event loop runs, so the count is
        // read after a short wait.
        QTest::qWait(50);
        QCOMPARE(server->count(), 0);
    }

    void backKey_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("exits");
        // From normal and loading, the back key asks to leave the app; from the states that lie
        // over the list, it only returns to normal.
        QTest::newRow("normal") << "normal" << true;
        QTest::newRow("loading") << "loading" << true;
        QTest::newRow("add") << "add" << false;
        QTest::newRow("edit") << "edit" << false;
        QTest::newRow("alert") << "alert" << false;
        QTest::newRow("emptyCompany") << "emptyCompany" << false;
    }
    void backKey()
    {
        QFETCH(QString, state);
        QFETCH(bool, exits);
        open();
        // The state is set directly, because the store is empty and open() alone would stop at
        // emptyCompany.
        screen()->setState(state);
        QSignalSpy exit(nav, &Navigator::exitRequested);
        nav->backKey();
        QCOMPARE(exit.count(), exits ? 1 : 0);
        // Where the key asks to exit, the state has to stay as it was.
        QCOMPARE(screen()->state(), exits ? state : QStringLiteral("normal"));
    }

    void backKeyWhileRegisteringExits()
    {
        addProfile("A", server->address(), "C1");
        open();
        // The reply is held back, so the registration is still under way when the key is pressed.
        server->queueJson({{"code", 200}}, 300);
        screen()->companyListClickHandler(0);
        QSignalSpy exit(nav, &Navigator::exitRequested);
        nav->backKey();
        QCOMPARE(exit.count(), 1);
    }

    void madeAnewResetsTheSharedRecord()
    {
        // Leaves traces of an earlier company behind before the screen exists, because making the
        // screen is what clears them.
        share()->setServer("s");
        share()->setComp_id("9");
        share()->setLast_menu("3");
        share()->setMenu(QJsonArray {QJsonObject {{"tmm_no", 1}}});
        open();
        QCOMPARE(share()->server(), QString());
        QCOMPARE(share()->comp_id(), QString());
        QCOMPARE(share()->last_menu(), QString());
        QVERIFY(share()->menu().isEmpty());
    }

    void unreadableStoreIsToldOnce()
    {
        addProfile("A", "h", "C1");
        QDir dir(Platform::dataDir() + "/store");
        // The file is found by listing the folder, so the test needs no knowledge of its name; the
        // check below keeps first() from running on an empty list.
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY2(!files.isEmpty(), "the store writes its entry as a file in the store folder");
        QFile f(dir.filePath(files.first()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a sealed entry");
        f.close();
        open();
        QCOMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), CompanySelect_View::unreadableText());
        screen()->alertCloseHandler();
        // The unreadable entry yields no profiles, so closing its alert uncovers the one for an
        // empty store. The next open() shows that second alert directly.
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany"));
        open();
        QCOMPARE(screen()->state(), QStringLiteral("emptyCompany")); // told once
    }

    // A keychain that cannot be reached locks the saved companies: the screen says so,
    // offers to try again, and nothing is moved, written or keyed anew meanwhile.
    void lockedKeychainOffersToTryAgain()
    {
        addProfile("A", "h1", "C1");
        addProfile("B", "h2", "C2");
        const QString entry = Platform::storeDir() + "/" + cls_LocalStore::kEntry;
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes from before the lock are kept, to be compared after several failed tries.
        const QByteArray sealed = file.readAll();
        file.close();
        fx->env.vault.lock(); // as the splash found it

        open(); // asks once more as it is made
        QCOMPARE(screen()->state(), QStringLiteral("loading"));
        // The state is loading first, as the vault's answer comes later through the event loop;
        // hence the waiting compare.
        QTRY_COMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), CompanySelect_View::lockedText());
        QCOMPARE(screen()->alert_close_string(), QStringLiteral("Try again"));
        QVERIFY(screen()->locked());
        QCOMPARE(screen()->profileCount(), 0);
        QCOMPARE(screen()->emptyListText(), CompanySelect_View::lockedText());

        screen()->alertCloseHandler(); // still locked
        QCOMPARE(screen()->state(), QStringLiteral("loading"));
        QTRY_COMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_detail(), CompanySelect_View::lockedText());

        // Away from the alert the editor does not open: the same words come back instead.
        nav->backKey();
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        // The setting button brings the alert back without asking the vault again, which the fetch
        // count below confirms.
        screen()->settingButtonHandler();
        QCOMPARE(screen()->state(), QStringLiteral("alert"));
        QCOMPARE(screen()->alert_close_string(), QStringLiteral("Try again"));
        // One fetch came from making the screen and one from Try again.
        QCOMPARE(fx->env.vault.fetches, 2);
        // Opened again by name, so a file put in its place by a rename would be read and noticed
        // too.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), sealed);
        file.close();
        // The entry must be the only file: no copy set aside and no second one begun under another
        // key.
        QCOMPARE(QDir(Platform::storeDir()).entryList(QDir::Files),
                 QStringList {cls_LocalStore::kEntry});

        // The empty list offers the same.
        nav->backKey();
        screen()->tryAgainButtonClickHandler();
        QCOMPARE(screen()->state(), QStringLiteral("loading"));
        QTRY_COMPARE(screen()->state(), QStringLiteral("alert"));
        // The button of the empty list starts a fetch of its own, the third.
        QCOMPARE(fx->env.vault.fetches, 3);

        fx->env.vault.unlock();
        screen()->alertCloseHandler();
        QTRY_COMPARE(screen()->state(), QStringLiteral("normal"));
        QVERIFY(!screen()->locked());
        // Once the profiles are loaded the handler must do nothing, or it would throw the user
        // back into loading.
        screen()->tryAgainButtonClickHandler(); // nothing to try any more
        QCOMPARE(screen()->state(), QStringLiteral("normal"));
        QCOMPARE(screen()->profileCount(), 2);
        // The Try again label has to go with the lock, or later alerts would carry it as well.
        QCOMPARE(screen()->alert_close_string(), QString());
        screen()->settingButtonHandler();
        QCOMPARE(screen()->state(), QStringLiteral("add"));
    }

    // While the key is on its way the loading overlay shows; the profiles follow it.
    void profilesWaitForTheKey()
    {
        addProfile("A", "h1", "C1");
        fx->env.vault.lock();
        fx->env.vault.unlock(); // not held, and on its way at the next fetch
        open();
        QCOMPARE(screen()->state(), QStringLiteral("loading"));
        QCOMPARE(screen()->profileCount(), 0);
        // Blank while waiting: the words for a locked keychain belong only to a try that has
        // failed.
        QCOMPARE(screen()->emptyListText(), QString());
        QTRY_COMPARE(screen()->state(), QStringLiteral("normal"));
        QCOMPARE(screen()->profileCount(), 1);
    }

    // An address typed with https:// goes over TLS: registration and sign-in both.
    void registersAndSignsInOverTls()
    {
        ScriptedServer tls;
        QVERIFY(tls.startTls());
        // Makes the server's own certificate acceptable to the client, and stays in scope because
        // both requests below need it. untrustedCertificateIsSaidSo() is the same setup without
        // it.
        TrustedCertificate trusted(tls.certificate());
        addProfile("Secure", tls.address(), "C1");
        CompanyScreens::registerAll(*nav);
        open();
        tls.queueJson(
            {{"code", 200},
             {"company_list", QJsonArray {QJsonObject {{"comp_name", "X"}, {"comp_id", 7}}}}});
        screen()->companyListClickHandler(0);
        // Allows 10 seconds instead of the macro's usual 5, as a TLS handshake comes before the
        // request.
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("Login_View"), 10000);
        auto *login = qobject_cast<Login_View *>(nav->top());
        QVERIFY(login);
        login->setTxtUsername("ali");
        login->setTxtPassword("pw");
        tls.queueJson({{"code", 200}, {"user_no", 1}, {"user_role", 2}, {"menu", QJsonArray()}});
        login->loginButtonClickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("MainMenu_view"), 10000);
        // Registration and sign-in both reached the TLS server, so neither fell back to a plain
        // connection elsewhere.
        QCOMPARE(tls.count(), 2);
        QCOMPARE(tls.last().path, QStringLiteral("/revezezazid/authenticationWithMenu"));
        QCOMPARE(tls.last().field("comp_id"), QStringLiteral("7"));
        QCOMPARE(share()->server(), tls.address());
    }

    void untrustedCertificateIsSaidSo()
    {
        ScriptedServer tls;
        QVERIFY(tls.startTls());
        addProfile("Secure", tls.address(), "C1");
        open();
        screen()->companyListClickHandler(0);
        QTRY_COMPARE_WITH_TIMEOUT(screen()->state(), QStringLiteral("alert"), 10000);
        QCOMPARE(screen()->alert_detail(), ServerRequest::untrustedText());
        // The handshake is refused before any request is sent, so the server counts none and no
        // customer ID leaves the device. The user reads a text of its own instead of the general
        // failure.
        QCOMPARE(tls.count(), 0);
        QCOMPARE(nav->depth(), 1);
    }

private:
    // Owns the navigator and the server that the two pointers below refer to.
    std::unique_ptr<SignedInFixture> fx;
    Navigator *nav = nullptr;
    ScriptedServer *server = nullptr;
};

// Starts a core application only: timers and sockets get their event loop, and no display is
// needed. The moc file is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestCompanySelect)
#include "tst_companyselect.moc"
