/*
 * Fills an empty demo database with a small, connected set of business records. seed() opens one
 * transaction, runs the section functions in a fixed order and commits only if each of them
 * reports success, so a failure leaves no partial data. The sections share the company, role and
 * user numbers fixed here and in the header, and pass the outcome of each insert along in a bool.
 * Dates are stored as offsets from the given day, and sales and invoice figures come from modular
 * arithmetic on counters and dates instead of a random source, so the same day gives the same
 * figures.
 */
#include "DemoSeed.h"

#include "DemoDatabase.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

#include <utility>

namespace {

// Written explicitly as comp_id, and repeated as the company key in the tables below, so a row
// reaches its company only through these numbers.
constexpr qint64 kTrading = 1;
constexpr qint64 kLogistics = 2;
// Role numbers are inserted as given, then reused for memberships, menu access and messages
// addressed to a role.
constexpr qint64 kRoleManager = 1;
constexpr qint64 kRoleClerk = 2;

// Turns an offset in days into the text form stored in date columns: -1 is yesterday, 0 the given
// day, 7 a week ahead. addDays() carries over month and year ends.
QString day(const QDate &today, int offset)
{
    // ISO text puts year, month and day in that order, so comparing two stored dates as text also
    // compares them in time.
    return today.addDays(offset).toString(Qt::ISODate);
}

// A choice that is not there: the client must take NULL and "" alike.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// One menu entry as menu() writes it. The tree is flat here: an entry hangs from its parent by
// number, and top entries name "root" as parent.
struct MenuRow
{
    // A QVariant, because some rows give the number as an integer and others as text, and the
    // stored form has to stay as written.
    QVariant no;
    QVariant parent;
    const char *name;
    const char *type;
    const char *icon;
    // Only the page name and an optional query; menu() puts the report path in front. Empty means
    // that the entry stores no address, except for type "link", which gets a fixed one.
    const char *url;
    const char *parameters;
    // Start and end hold words such as "7DAYSBEFORE" or "TODAY", not dates. They are stored
    // unchanged, so they do not depend on the day of the seed.
    const char *start;
    const char *end;
    bool clerk; // the manager sees every row
};

// One line of a workflow document. The line number is not part of it: workflow() numbers the lines
// by their position in the list.
struct Line
{
    // NULL or "" for a charge that is not a product, such as delivery; the name is then empty and
    // the description carries the text.
    QVariant code;
    const char *name;
    const char *desc;
    // A number in most lines and text in a few ("-1", "2"), so that both forms occur in the stored
    // data.
    QVariant quantity;
    double amount;
};

// One document waiting for approval, spread by workflow() over four tables: wf_document for the
// list entry, wf_assignee for who must act, doc_header for the details and doc_line for the lines.
// The member order must match the initializers in workflow(), which are positional.
struct WorkflowDoc
{
    // Joins the rows of the four tables. master() writes to wf_document and wf_assignee as well,
    // so its numbers and these must not overlap: 1001 to 2001 here, 5001 to 6001 there.
    const char *wfId;
    qint64 compId;
    const char *title;
    const char *stateDesc;
    // Up to five answers, filled from the front. Unused places are NULL in some documents and ""
    // in others, and a document for information only has all five empty.
    QVariant choices[5];
    const char *docType;
    // Stored twice, as hd_transno in wf_document and as doc_ref_no in doc_header, so the two
    // cannot differ.
    const char *transNo;
    const char *type1;
    const char *type2;
    bool clerk; // also waits for the clerk
    const char *typeText;
    const char *docTypeName;
    // This and the two other offsets count days from the day of the seed; negative values lie in
    // the past.
    int dateOffset;
    const char *storeCode;
    const char *storeName;
    // For a stock transfer or an adjustment these two fields hold a store instead of a customer or
    // supplier.
    const char *custCode;
    const char *custName;
    // Typed in, not added up from the lines. In each document it equals their sum, for example
    // 598.0 + 324.5 + 312.0 = 1234.5, so a changed line needs a changed total.
    double amount;
    const char *yourNo;
    int delOffset;
    int promiseOffset;
    QList<Line> lines;
};

} // namespace

// Returns true only when the whole set is committed. It clears nothing itself, so it expects the
// empty tables that recreate() leaves. Both demo users get the same password.
bool DemoSeed::seed(DemoDatabase &db, const QString &password, const QDate &today)
{
    // Without a transaction a broken-off seed could not be undone, so nothing is written when it
    // cannot be started.
    if (!db.transaction())
        return false;
    // The && chain stops at the first section that fails. company() comes first because it checks
    // the user numbers that later sections write into their rows. markSeeded() comes last and
    // inside the transaction, so the mark becomes permanent together with the data or not at all.
    const bool ok = company(db, password) && menu(db) && workflow(db, today) && master(db) &&
        leave(db, today) && sales(db, today) && products(db) && debtors(db, today) &&
        messages(db, today) && students(db) && db.markSeeded();
    // Takes back the rows of the sections that had already succeeded, along with those of the one
    // that failed.
    if (!ok) {
        db.rollback();
        return false;
    }
    // The seed counts only once the commit has gone through, so its result is the result of the
    // whole call.
    return db.commit();
}

// Writes the customer, its two companies, the two roles, the two users and their memberships. The
// manager belongs to both companies, the clerk only to the first, which gives one user with a
// choice of company and one without.
bool DemoSeed::company(DemoDatabase &db, const QString &password)
{
    bool ok = false;
    db.run("INSERT INTO customer (cust_id, cust_name) VALUES (?, ?)",
           {"DEMO01", "Seri Mutiara Group"}, &ok);
    if (!ok)
        return false;
    // Company 2 goes out with its comp_id as text, company 1 as a number.
    const struct
    {
        qint64 id;
        const char *name;
        const char *dir;
        // Stored as id_as_text beside the number; comp_id itself is bound as an integer for both
        // companies.
        int asText;
    } companies[] = {
        {kTrading, "Seri Mutiara Trading Sdn Bhd", "D:\\SMT\\TRD", 0},
        {kLogistics, "Seri Mutiara Logistics Sdn Bhd", "D:\\SMT\\LOG", 1},
    };
    for (const auto &c : companies) {
        db.run("INSERT INTO company (comp_id, cust_id, comp_name, comp_program_dir, id_as_text)"
               " VALUES (?, 'DEMO01', ?, ?, ?)",
               {c.id, c.name, c.dir, c.asText}, &ok);
        if (!ok)
            return false;
    }
    // The pairs keep number and name together; the numbers are bound explicitly, so they do not
    // depend on the order of insertion.
    for (const auto &[no, name] :
         {std::pair {kRoleManager, "Manager"}, std::pair {kRoleClerk, "Clerk"}}) {
        db.run("INSERT INTO role (role_no, role_name) VALUES (?, ?)", {no, name}, &ok);
        if (!ok)
            return false;
    }
    // The database hands out the user numbers, but other sections use kManager and kClerk
    // directly. Comparing them here stops the seed before approvals, leave or messages can be
    // attached to the wrong user. A failed insert returns -1 and is caught by the same test,
    // provided neither constant is -1.
    if (db.addUser("manager", password, "Aminah binti Yusof") != kManager ||
        db.addUser("clerk", password, "Lim Wei Jie") != kClerk)
        return false;
    // The clerk has no program directory of its own, so the client keeps the company's.
    return db.addMembership(kManager, kTrading, kRoleManager, "D:\\SMT\\TRD\\MGR") &&
        db.addMembership(kManager, kLogistics, kRoleManager, "D:\\SMT\\LOG\\MGR") &&
        db.addMembership(kClerk, kTrading, kRoleClerk, "");
}

// Writes the menu tree and, for each entry, who may see it. Entries get a running item_id of their
// own because tmm_no is text in some rows and a number in others, and menu_access needs one plain
// key. In this table each entry the clerk sees has a parent the clerk sees too; a new clerk entry
// below a hidden folder would break that.
bool DemoSeed::menu(DemoDatabase &db)
{
    const QString report = "{BASE}/revezezazid/report/";
    // Three folder levels under Reports; a few identifiers travel as text, and their
    // children name them in the other form, to show that the client compares by value.
    // clang-format off
    const QList<MenuRow> rows{
        {1, "root", "Approvals", "folder", "workflow", "", "", "", "", true},
        {11, 1, "Workflow Approval", "workflow", "workflow", "", "", "", "", true},
        {12, 1, "Master Data Approval", "master_workflow", "workflow", "", "", "", "", false},
        {13, "1", "E-Leave Approval", "eleave", "workflow", "", "", "", "", true},
        {"2", "root", "Reports", "folder", "folder_graph", "", "", "", "", false},
        {21, 2, "Sales Reports", "folder", "folder_graph", "", "", "", "", false},
        {211, "21", "Monthly Sales", "report_query", "report", "sales", "", "STARTOFTHISMONTH",
         "ENDOFTHISMONTH", false},
        {"212", "21", "Store Sales", "folder", "folder", "", "", "", "", false},
        {2121, "212", "Last 7 Days by Store", "report_query", "report", "sales-by-store", "",
         "7DAYSBEFORE", "TODAY", false},
        {2122, 212, "Today at Every Store", "webview", "report", "sales-by-store", "store=ALL",
         "", "", false},
        // A menu address that holds a query of its own already.
        {2123, 212, "Kuala Lumpur Store Today", "webview", "report", "sales-by-store?store=KL01",
         "", "", "", false},
        {213, 21, "Daily Sales for a Range", "report_query", "report", "sales", "", "", "",
         false},
        {22, 2, "Pending Documents", "webview", "report", "pending", "", "", "", false},
        {23, 2, "Sales Dashboard", "webview", "report", "dashboard", "", "", "", false},
        // Takes several seconds to prepare.
        {24, 2, "Month-end Stock Valuation", "webview", "report", "stock-valuation", "", "", "",
         false},
        // Not set up yet: the record carries no address.
        {25, 2, "Branch Targets", "webview", "report", "", "", "", "", false},
        {3, "root", "Enquiry", "folder", "enquiry", "", "", "", "", true},
        {31, 3, "Stock Balance", "stock_balance_enquiry", "enquiry", "", "", "", "", true},
        {32, 3, "Debtor Ageing", "debtor_ageing_enquiry", "enquiry", "", "", "STARTOFTHISMONTH",
         "TODAY", false},
        {33, 3, "Product Catalogue", "product_catalogue", "enquiry", "", "", "", "", false},
        {4, "root", "Broadcast Messages", "broadcast_message", "broadcast_message", "", "", "",
         "", true},
        {5, "root", "Student Clock-In", "clock_in", "clock_in", "", "", "", "", true},
        {6, "root", "Useful Links", "folder", "link", "", "", "", "", true},
        {61, 6, "About Seri Mutiara", "link", "link", "", "", "", "", true},
        // A type this client version does not know: it opens as an empty folder.
        {7, "root", "Sales Forecast", "sales_forecast", "folder", "", "", "", "", false},
   };
    // clang-format on
    int itemId = 0;
    // item_id follows the position in the list, starting at 1, so inserting a row in the middle
    // shifts the ids of those after it. menu_access is filled from the same counter and stays in
    // step.
    for (const MenuRow &r : rows) {
        ++itemId;
        QString url = QStringLiteral("");
        QVariant page = QVariant(QMetaType(QMetaType::QString));
        // Wrapping the type in a QByteArray compares the characters; == on two const char pointers
        // would compare addresses.
        if (QByteArray(r.type) == "link") {
            url = "{BASE}/about";
        } else if (*r.url) {
            url = report + r.url;
            // Keeps the page name without its query, so that entries for the same page share one
            // value: "sales-by-store?store=KL01" gives "sales-by-store", while the full text stays
            // in the address. Entries without a report page keep NULL.
            page = QString::fromLatin1(r.url).section(QLatin1Char('?'), 0, 0);
        }
        bool ok = false;
        db.run("INSERT INTO menu_item (item_id, tmm_no, tmm_parent, tmm_name, tmm_type, tmm_icon,"
               " tmm_url, tmm_parameters, tmm_rpt_start_date, tmm_rpt_end_date, tmm_report)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {itemId, r.no, r.parent, r.name, r.type, r.icon, url, r.parameters, r.start, r.end,
                page},
               &ok);
        if (!ok)
            return false;
        // The manager's row is written without a condition; the clerk's follows only if this one
        // succeeded and the entry is marked for the clerk.
        db.run("INSERT INTO menu_access (role_no, item_id) VALUES (?, ?)", {kRoleManager, itemId},
               &ok);
        if (ok && r.clerk)
            db.run("INSERT INTO menu_access (role_no, item_id) VALUES (?, ?)", {kRoleClerk, itemId},
                   &ok);
        if (!ok)
            return false;
    }
    return true;
}

// Writes the documents waiting for approval. Between them they cover zero to five choices, both
// forms of an empty choice, quantities as number and as text, and amounts with three decimals such
// as 1.005 and 12.345. Markers like {GREATER} in the state text are stored as they stand.
bool DemoSeed::workflow(DemoDatabase &db, const QDate &today)
{
    // clang-format off
    const QList<WorkflowDoc> docs{
        {"1001", kTrading, "Sales Invoice SI-240311",
         "Credit limit check: balance {GREATER} limit",
         {"Approve", "Reject", kNull, kNull, kNull},
         "SI", "SI-240311", "AR", "INV", true,
         "Accounts Receivable", "Sales Invoice", -2,
         "KL01", "Kuala Lumpur Main Store", "300-B001", "Bintang Hardware Sdn Bhd",
         1234.5, "PO-88123", -3, 5,
         {{"HW-1001", "Cordless Drill 18V", "Cordless drill with two batteries", 2, 598.0},
          {"HW-2040", "Drill Bit Set 13pc", "HSS drill bits in a metal case", 5, 324.5},
          {kNull, "", "Delivery charge to Klang", 1, 312.0}}},
        {"1002", kTrading, "Purchase Invoice PI-240087",
         "Amount {GREATER} RM 5,000.00: manager approval",
         {"Approve", "Reject", "Hold", "", ""},
         "PI", "PI-240087", "AP", "INV", false,
         "Accounts Payable", "Purchase Invoice", -5,
         "KL01", "Kuala Lumpur Main Store", "400-S017", "Pelangi Steel Supplies Sdn Bhd",
         8765.43, "INV/PSS/0311", -6, 3,
         {{"ST-0450", "Steel Angle Bar 40mm", "Mild steel, 6 m lengths", 120, 6480.0},
          {"ST-0610", "Steel Flat Bar 25mm", "Mild steel, 6 m lengths", 85, 2285.43}}},
        {"1003", kTrading, "Stock Transfer TN-240052",
         "Transfer value {LESSER} RM 10.00: store manager",
         {"Approve", kNull, kNull, kNull, kNull},
         "TN", "TN-240052", "SN", "TRF", true,
         "Stock Transfer", "Transfer Note", -1,
         "KL01", "Kuala Lumpur Main Store", "PG02", "Penang Branch Store",
         1.005, "", -1, 2,
         {{"PK-0001", "Sample Pouch", "Product sample pouches", 3, 1.005}}},
        {"1004", kTrading, "Stock Adjustment SA-240019",
         "Variance {LESSER} -5% and count {LESSER} system: audit",
         {"Approve", "Reject", "Hold", "Return", "Escalate"},
         "SA", "SA-240019", "SA", "ADJ", false,
         "Stock Adjustment", "Adjustment Voucher", 0,
         "", "", "JB03", "Johor Bahru Store",
         12.345, "CNT-0419", 0, 0,
         {{"HW-3300", "Masonry Screw 8x60", "Box of 100", "-1", 12.345}}},
        {"1005", kTrading, "Credit Note CN-240007", "Goods returned: {GREATER} 30 days",
         {"Approve", "Reject", "Hold", "Return", kNull},
         "CN", "CN-240007", "CN", "RET", false,
         "Sales Return", "Credit Note", -4,
         "KL01", "Kuala Lumpur Main Store", "300-M020", "Mega Build Enterprise",
         456.78, "RMA-5521", -10, 1,
         {{"HW-1001", "Cordless Drill 18V", "Returned, damaged casing", 1, 299.0},
          {"HW-2100", "Spirit Level 600mm", "Returned, wrong size", "2", 157.78}}},
        {"1006", kTrading, "Quotation QT-240140 (for your information)",
         "Waiting for the customer's confirmation",
         {"", "", "", "", ""},
         "QT", "QT-240140", "AR", "QUO", true,
         "Sales", "Quotation", -7,
         "KL01", "Kuala Lumpur Main Store", "300-T045", "Teguh Construction Sdn Bhd",
         15250.0, "RFQ-2024-19", 7, 21,
         {{"ST-0450", "Steel Angle Bar 40mm", "Mild steel, 6 m lengths", 200, 10800.0},
          {"", "", "Site delivery and offloading, Seremban", 1, 450.0},
          {"HW-5001", "Impact Driver 20V", "With carry case", 10, 4000.0}}},
        {"2001", kLogistics, "Purchase Invoice PI-LG-0311",
         "Fuel surcharge {GREATER} 8%: manager approval",
         {"Approve", "Reject", kNull, kNull, kNull},
         "PI", "PI-LG-0311", "AP", "INV", false,
         "Accounts Payable", "Purchase Invoice", -3,
         "SA01", "Shah Alam Depot", "400-P002", "Petro Jaya Fuel Sdn Bhd",
         3120.6, "PJF-77120", -3, 0,
         {{"FL-DSL", "Diesel", "Fleet diesel, litres", 1450, 3074.0},
          {kNull, "", "Fuel surcharge", 1, 46.6}}},
   };
    // clang-format on
    for (const WorkflowDoc &d : docs) {
        // One flag runs through all the inserts of a document: each step runs only if the one
        // before succeeded, and a single check at the end of the loop body reports the failure.
        bool ok = false;
        // The kind is a literal in the statement; it is what tells these rows from those master()
        // puts into the same table.
        db.run("INSERT INTO wf_document (wf_id, comp_id, kind, doc_title, state_desc, choice1,"
               " choice2, choice3, choice4, choice5, doc_type, hd_transno, hd_type1, hd_type2)"
               " VALUES (?, ?, 'workflow', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {d.wfId, d.compId, d.title, d.stateDesc, d.choices[0], d.choices[1], d.choices[2],
                d.choices[3], d.choices[4], d.docType, d.transNo, d.type1, d.type2},
               &ok);
        // The manager is assigned to each document, so nothing is left without someone to act on
        // it; the clerk is added only where the document says so.
        if (ok)
            db.run("INSERT INTO wf_assignee (wf_id, user_no) VALUES (?, ?)", {d.wfId, kManager},
                   &ok);
        if (ok && d.clerk)
            db.run("INSERT INTO wf_assignee (wf_id, user_no) VALUES (?, ?)", {d.wfId, kClerk}, &ok);
        if (ok)
            db.run("INSERT INTO doc_header (wf_id, type_text, doc_type_name, doc_ref_no, doc_date,"
                   " store_code, store_name, cust_code, cust_name, doc_amount, yourno, deldate,"
                   " promise_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {d.wfId, d.typeText, d.docTypeName, d.transNo, day(today, d.dateOffset),
                    d.storeCode, d.storeName, d.custCode, d.custName, d.amount, d.yourNo,
                    day(today, d.delOffset), day(today, d.promiseOffset)},
                   &ok);
        // Declared inside the document loop, so numbering restarts at 1 for each document: the
        // three lines of the first one are stored as 1, 2 and 3.
        int lineNo = 0;
        for (const Line &l : d.lines) {
            // Also covers a failure in the inserts above, in which case no line is written at all.
            if (!ok)
                break;
            db.run("INSERT INTO doc_line (wf_id, line_no, product_code, product_name,"
                   " product_desc, quantity, amount) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {d.wfId, ++lineNo, l.code, l.name, l.desc, l.quantity, l.amount}, &ok);
        }
        if (!ok)
            return false;
    }
    return true;
}

// Writes approvals for changes to master data: a product, two debtors and a creditor. They share
// wf_document and wf_assignee with workflow(), but their details go to master_header, they have no
// lines, and only the manager is assigned.
bool DemoSeed::master(DemoDatabase &db)
{
    // clang-format off
    const struct
    {
        const char *wfId;
        qint64 compId;
        const char *title;
        const char *stateDesc;
        QVariant choices[5];
        const char *docType;
        const char *transNo;
        const char *type1;
        const char *type2;
        const char *dcode;
        const char *dname;
        // Tells which of the following values carry meaning: "product" uses price and cost, while
        // "debtor" and "creditor" use limit, currency and term. The others are filled with 0.0 or
        // "", not NULL.
        const char *masttype;
        double price;
        // One cost has three decimals (312.345), so the data also holds a value that does not fit
        // two.
        double cost;
        const char *taxcode;
        double limit;
        const char *currency;
        const char *term;
   } docs[] = {
        {"5001", kTrading, "New Product HW-5001", "Margin {LESSER} 35%: pricing review",
         {"Approve", "Reject", kNull, kNull, kNull}, "Product Master", "HW-5001", "PRD", "NEW",
         "HW-5001", "Impact Driver 20V", "product", 459.0, 312.345, "SST10", 0.0, "", ""},
        {"5002", kTrading, "Debtor 300-T045 Credit Limit",
         "Limit {GREATER} RM 30,000.00: manager approval",
         {"Approve", "Reject", "Hold", kNull, kNull}, "Debtor Master", "300-T045", "DBT",
         "EDIT", "300-T045", "Teguh Construction Sdn Bhd", "debtor", 0.0, 0.0, "SR", 50000.0,
         "MYR", "30 Days"},
        {"5003", kTrading, "New Creditor 400-S088", "New overseas supplier",
         {"Approve", "", "", "", ""}, "Creditor Master", "400-S088", "CRD", "NEW", "400-S088",
         "Sinar Timber Trading Pte Ltd", "creditor", 0.0, 0.0, "ZR", 20000.5, "SGD", "60 Days"},
        {"6001", kLogistics, "Debtor 300-K210 Credit Limit", "Limit {GREATER} RM 10,000.00",
         {"Approve", "Reject", kNull, kNull, kNull}, "Debtor Master", "300-K210", "DBT",
         "EDIT", "300-K210", "Kilang Papan Sejahtera", "debtor", 0.0, 0.0, "SR", 15000.0, "MYR",
         "45 Days"},
   };
    // clang-format on
    for (const auto &d : docs) {
        bool ok = false;
        db.run("INSERT INTO wf_document (wf_id, comp_id, kind, doc_title, state_desc, choice1,"
               " choice2, choice3, choice4, choice5, doc_type, hd_transno, hd_type1, hd_type2)"
               " VALUES (?, ?, 'master', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {d.wfId, d.compId, d.title, d.stateDesc, d.choices[0], d.choices[1], d.choices[2],
                d.choices[3], d.choices[4], d.docType, d.transNo, d.type1, d.type2},
               &ok);
        if (ok)
            db.run("INSERT INTO wf_assignee (wf_id, user_no) VALUES (?, ?)", {d.wfId, kManager},
                   &ok);
        // The details are keyed by the same wf_id as the document row, so the two inserts must use
        // the same value.
        if (ok)
            db.run("INSERT INTO master_header (wf_id, dcode, dname, masttype, dprice, dcost,"
                   " taxcode, dlimit, currcode, termname) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {d.wfId, d.dcode, d.dname, d.masttype, d.price, d.cost, d.taxcode, d.limit,
                    d.currency, d.term},
                   &ok);
        if (!ok)
            return false;
    }
    return true;
}

// Writes leave applications that wait for the manager. The same facts appear in different forms
// from row to row, number or text, NULL or filled, to cover what a reader of these columns has to
// accept.
bool DemoSeed::leave(DemoDatabase &db, const QDate &today)
{
    // clang-format off
    const struct
    {
        const char *lvId;
        const char *hdId;
        qint64 compId;
        const char *empId;
        const char *empName;
        const char *type;
        const char *note;
        int applyOffset;
        // First and last day of leave, both counted: offsets 7 to 9 make three days. A half day
        // has the same offset twice.
        int fromOffset;
        int toOffset;
        // Typed in, not worked out from the two dates, so a changed offset needs a changed length
        // here. Half a day is the number 0.5 in one row and the text "0.5" in another.
        QVariant diffdays;
        QVariant halfDay;
        // "1" or "2" on the half-day rows, where one note speaks of the morning and the other of
        // the afternoon; "" on full days.
        QVariant halfCategory;
        const char *approverEmpId;
        QVariant level;
        QVariant cc;
        // Kept apart from the copy address because NULL alone cannot tell two cases apart: 7002
        // has a NULL address with 0 here, 7003 a NULL address with 1.
        int ccOmitted;
   } rows[] = {
        {"7001", "LH-7001", kTrading, "E0107", "Nurul Huda binti Ismail", "Annual Leave",
         "Family trip to Langkawi", -1, 7, 9, 3, "0", "", "E0001", 1, "hr@serimutiara.com.my", 0},
        {"7002", "LH-7002", kTrading, "E0112", "Rajesh a/l Kumar", "Medical Leave",
         "Clinic appointment in the morning", 0, 1, 1, 0.5, "1", "1", "E0001", "2", kNull, 0},
        {"7003", "LH-7003", kTrading, "E0120", "Tan Mei Ling", "Emergency Leave",
         "Child's school meeting in the afternoon", 0, 2, 2, "0.5", 1, "2", "E0001", 1, kNull, 1},
        {"8001", "LH-8001", kLogistics, "E0205", "Ahmad Faizal bin Rahman", "Replacement Leave",
         "Worked on the public holiday", -2, 3, 4, 2, "0", "", "E0001", "1",
         "ops@serimutiara.com.my; hr@serimutiara.com.my", 0},
   };
    // clang-format on
    for (const auto &r : rows) {
        bool ok = false;
        db.run("INSERT INTO leave_application (lv_id, lv_hd_id, comp_id, emp_id, emp_name,"
               " lv_type, lv_note, lv_apply_date, lv_date_from, lv_date_to, diffdays,"
               " lv_half_day, lv_half_category, approver_user_no, approval_emp_id,"
               " approval_level, approval_email_cc, cc_omitted)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {r.lvId, r.hdId, r.compId, r.empId, r.empName, r.type, r.note,
                day(today, r.applyOffset), day(today, r.fromOffset), day(today, r.toOffset),
                r.diffdays, r.halfDay, r.halfCategory, kManager, r.approverEmpId, r.level, r.cc,
                r.ccOmitted},
               &ok);
        if (!ok)
            return false;
    }
    return true;
}

// Writes one row per store and day, 61 days times 4 stores, so 244 rows. Days without trade get a
// row with zeros instead of being left out, so each store has an unbroken run of dates.
bool DemoSeed::sales(DemoDatabase &db, const QDate &today)
{
    const struct
    {
        qint64 compId;
        const char *code;
        const char *name;
        // Lowest takings on an open day. It also shifts the daily pattern, so that the stores do
        // not rise and fall together.
        double base;
    } stores[] = {
        {kTrading, "KL01", "Kuala Lumpur Main Store", 8200.0},
        {kTrading, "PG02", "Penang Branch Store", 5100.0},
        {kTrading, "JB03", "Johor Bahru Store", 3900.0},
        {kLogistics, "SA01", "Shah Alam Depot", 12600.0},
    };
    // Sixty days back from today: the month so far, and last month for comparison.
    for (int offset = -60; offset <= 0; ++offset) {
        const QDate date = today.addDays(offset);
        for (const auto &s : stores) {
            // A value from 0 to 22 that changes with the date and the store. On the first day of a
            // year, KL01 gives (37 + 8200) % 23 = 3 and PG02 gives (37 + 5100) % 23 = 8.
            const int wave = (date.dayOfYear() * 37 + int(s.base)) % 23;
            // Qt counts Monday as 1 and Sunday as 7, so stores are closed on Sundays. Other days
            // have 6 to 28 invoices.
            const int invoices = date.dayOfWeek() == 7 ? 0 : 6 + wave;
            // Uses the same wave as the invoice count, so more invoices always go with higher
            // takings: wave 3 at KL01 gives 9 invoices and 8200 + 3 * 173.45 = 8720.35. Closed
            // days must be exactly 0.
            const double amount = invoices == 0 ? 0.0 : s.base + wave * 173.45;
            bool ok = false;
            db.run("INSERT INTO sale (comp_id, sale_date, store_code, store_name, invoices, amount)"
                   " VALUES (?, ?, ?, ?, ?, ?)",
                   {s.compId, date.toString(Qt::ISODate), s.code, s.name, invoices, amount}, &ok);
            if (!ok)
                return false;
        }
    }
    return true;
}

// Writes the debtor accounts, the debtors and about ten months of invoices with their payments.
// All figures follow from n, the debtor's position in the list, and k, the invoice's position for
// that debtor, so adding or moving a debtor changes the figures of those after it.
bool DemoSeed::debtors(DemoDatabase &db, const QDate &today)
{
    const struct
    {
        qint64 compId;
        // Number 3000 exists in both companies, so an account is identified by company and number
        // together.
        qint64 no;
        const char *name;
    } accounts[] = {
        {kTrading, 3000, "Trade Debtors"},
        {kTrading, 3010, "Related Company Debtors"},
        {kTrading, 3020, "Sundry Debtors"},
        {kLogistics, 3000, "Trade Debtors"},
    };
    // Starts true because the inserts run only while it holds; after a failure the remaining
    // accounts are skipped and the debtor loop returns false.
    bool ok = true;
    for (const auto &a : accounts) {
        if (ok)
            db.run("INSERT INTO account (comp_id, acct_no, acct_name) VALUES (?, ?, ?)",
                   {a.compId, a.no, a.name}, &ok);
    }
    // clang-format off
    const struct
    {
        qint64 compId;
        const char *code;
        const char *name;
        // Goes into each invoice of the debtor, not into the debtor row, so a debtor without
        // invoices has no link to an account.
        qint64 account;
    } debtors[] = {
        {kTrading, "300-A012", "Aman Jaya Renovation", 3000},
        {kTrading, "300-B001", "Bintang Hardware Sdn Bhd", 3000},
        {kTrading, "300-B017", "Bina Raya Builders Sdn Bhd", 3000},
        {kTrading, "300-C004", "Cahaya Timur Electrical Works", 3000},
        {kTrading, "300-D021", "Damai Plumbing & Sanitary", 3000},
        {kTrading, "300-E008", "Eng Hup Trading Co.", 3000},
        {kTrading, "300-F002", "Fajar Steel Fabrication", 3000},
        {kTrading, "300-G015", "Gemilang Interior Design", 3000},
        {kTrading, "300-H030", "Hock Seng Hardware & Paint", 3000},
        {kTrading, "300-I003", "Indah Landscape Services", 3000},
        {kTrading, "300-J011", "Jaya Bina Construction", 3000},
        {kTrading, "300-K007", "Kota Emas Roofing", 3000},
        {kTrading, "300-K210", "Kilang Papan Sejahtera", 3000},
        {kTrading, "300-L019", "Lian Heng Builders Supply", 3000},
        {kTrading, "300-M020", "Mega Build Enterprise", 3000},
        {kTrading, "300-M044", "Murni Properties Maintenance", 3000},
        {kTrading, "300-N005", "Nusantara Glass & Aluminium", 3000},
        {kTrading, "300-P013", "Permai Air-Cond Services", 3000},
        {kTrading, "300-P027", "Puncak Alam Contractors", 3000},
        {kTrading, "300-Q001", "Quantum Facility Management", 3000},
        {kTrading, "300-R008", "Restu Kejuruteraan Sdn Bhd", 3000},
        {kTrading, "300-S031", "Seng Fatt Plumbing Works", 3000},
        {kTrading, "300-S052", "Sri Damansara Homes", 3000},
        {kTrading, "300-T045", "Teguh Construction Sdn Bhd", 3000},
        {kTrading, "300-T061", "Tiara Kitchen & Cabinet", 3000},
        {kTrading, "300-U002", "Utama Signage Works", 3000},
        {kTrading, "300-W014", "Wawasan Engineering", 3000},
        {kTrading, "300-Y006", "Yew Lee Timber Merchant", 3000},
        {kTrading, "310-R001", "Seri Mutiara Logistics Sdn Bhd", 3010},
        {kTrading, "320-S001", "Staff Purchases", 3020},
        {kTrading, "320-C002", "Cash Sales Walk-In", 3020},
        // A new account: nothing invoiced yet.
        {kTrading, "300-Z001", "Zenith Build Solutions", 3000},
        {kLogistics, "300-A101", "Alam Freight Forwarding", 3000},
        {kLogistics, "300-B102", "Bumi Hijau Plantations", 3000},
        {kLogistics, "300-K103", "Kedai Runcit Pak Mat Wholesale", 3000},
        {kLogistics, "300-S104", "Seri Mutiara Trading Sdn Bhd", 3000},
    };
    // clang-format on
    int n = 0;
    for (const auto &d : debtors) {
        // Counted before the new account is skipped below, so that one uses up a number too.
        ++n;
        if (!ok)
            return false;
        // The query is kept because its lastInsertId() supplies the debtor number that the
        // invoices refer to.
        QSqlQuery q = db.run("INSERT INTO debtor (comp_id, dbtr_code, dbtr_name) VALUES (?, ?, ?)",
                             {d.compId, d.code, d.name}, &ok);
        // Two cases leave here: the new account, which is meant to stay without invoices, and a
        // failed insert, which the check at the top of the next round, or the final return, turns
        // into false.
        if (!ok || QByteArray(d.code) == "300-Z001")
            continue;
        const qint64 dbtrNo = q.lastInsertId().toLongLong();
        // Invoices every few weeks over ten months; the older ones are mostly paid a month
        // or two after they were raised, a few are not, and now and then goods come back.
        // Every third debtor was also invoiced today, so that the month of today has
        // figures even on its first day (k = -1).
        for (int k = n % 3 == 0 ? -1 : 0; k < 14 && ok; ++k) {
            // One invoice every 21 days, starting 8 to 20 days back according to the debtor. For n
            // = 1 the ages run from 13 days (k = 0) to 286 days (k = 13); the extra invoice has
            // age 0.
            const int age = k < 0 ? 0 : 8 + k * 21 + (n * 5) % 13;
            const QDate date = today.addDays(-age);
            // A spread from 0 to 96 that drives both the amount and the payment pattern. For n =
            // 1, k = 0 it is 37, and the amount is 180 + 37 * 61.35 + 250 = 2699.95.
            const int wave = (n * 37 + k * 53) % 97;
            const double amount = 180.0 + wave * 61.35 + (n % 4) * 250;
            // True where n and k add up to a multiple of 17, for example the fifth debtor at k =
            // 12.
            const bool creditNote = (n + k) % 17 == 0;
            // Some debtors pay everything; one pays nothing older than three months.
            const bool settles =
                n % 9 == 0 || (age > 45 && (wave % 5 != 0 || n % 7 == 0) && !(n == 3 && age > 90));
            // Between 30 and 69 days after the invoice date. It is stored only when something was
            // paid; otherwise the column gets NULL.
            const QDate paidOn = date.addDays(30 + wave % 40);
            // Credit notes carry no payment, settled invoices the full amount, and of the rest
            // those whose wave divides by 3 are half paid. With n = 1: k = 3 has age 76 and wave 2
            // and is paid in full, k = 1 has age 34 and wave 90 and is half paid, k = 0 has age 13
            // and wave 37 and is unpaid.
            const double paid = creditNote ? 0.0
                : settles                  ? amount
                                           : (wave % 3 == 0 ? amount / 2 : 0.0);
            // Each debtor has a block of 100 numbers, of which at most 15 are used, so numbers
            // cannot collide. For n = 5, k = 12 the number is CN-20513. A credit note is stored as
            // a negative, whole amount, a third of the computed one: 3190.75 becomes -1064.
            // Invoices are rounded to two decimals.
            db.run(
                "INSERT INTO debtor_invoice (dbtr_no, acct_no, inv_no, inv_date, amount, paid,"
                " paid_date) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {dbtrNo, d.account,
                 QStringLiteral("%1-%2").arg(creditNote ? "CN" : "IV").arg(20000 + n * 100 + k + 1),
                 date.toString(Qt::ISODate),
                 creditNote ? -std::round(amount / 3) : std::round(amount * 100) / 100, paid,
                 paid > 0 ? QVariant(paidOn.toString(Qt::ISODate)) : kNull},
                &ok);
        }
    }
    return ok;
}

// Writes the broadcast messages. NULL in to_user_no and to_role_no means no restriction, so a
// message for everyone has both NULL, one for a role only the role set, and a personal one only
// the user set.
bool DemoSeed::messages(DemoDatabase &db, const QDate &today)
{
    // A NULL of integer type, bound in the columns that otherwise hold user or role numbers.
    const QVariant everyone = QVariant(QMetaType(QMetaType::LongLong));
    const QVariant manager = kManager, clerk = kClerk;
    const QVariant managers = kRoleManager, clerks = kRoleClerk;
    // clang-format off
    const struct
    {
        qint64 compId;
        const char *sender;
        const char *title;
        const char *body;
        // In each message the start is today or earlier and the end tomorrow or later, so none has
        // run out on the day of the seed.
        int startOffset;
        int endOffset;
        // Text in most rows and a number in one, to have both forms in the data.
        QVariant important;
        QVariant toUser;
        QVariant toRole;
        bool readAsNumber;
        // Adds a read mark for the manager, so the manager starts with both read and unread
        // messages; the clerk gets no marks here.
        bool managerHasRead;
    } messages[] = {
        {kTrading, "Human Resources", "Public holiday: stores closed",
         "All stores and the head office are closed on the public holiday next week. Orders "
         "placed online will be processed the next working day.", -1, 8, "1", everyone,
         everyone, false, false},
        {kTrading, "Aminah binti Yusof", "Stock take this Saturday",
         "The half-yearly stock take starts at 8.00 am on Saturday at every store. Receiving "
         "stops at noon on Friday. Please make sure every bin is labelled.", -2, 5, "2",
         everyone, everyone, false, true},
        {kTrading, "IT Support", "System maintenance tonight",
         "The business server is down for maintenance from 11.00 pm to 1.00 am. Approvals and "
         "enquiries will not be available during that time.", 0, 1, "3", everyone, everyone,
         false, false},
        {kTrading, "Finance", "Credit limit review for trade debtors",
         "Managers: please review the debtors over their credit limit in the ageing enquiry "
         "and approve or hold their pending invoices by Thursday.", -3, 4, "2", everyone,
         managers, true, true},
        {kTrading, "Finance", "Month-end closing timetable",
         "Sales invoices for this month must be approved by the 28th. Credit notes raised "
         "after that go into next month.", -6, 20, "1", everyone, managers, false, false},
        {kTrading, "Operations", "New delivery schedule to Klang",
         "From Monday the Klang lorry leaves the Kuala Lumpur store at 9.30 am instead of "
         "10.00 am. Please have the picking lists ready by 9.00 am.", -4, 14, "1", everyone,
         clerks, false, false},
        {kTrading, "Safety Officer", "Forklift area: wear your helmet",
         "A reminder that helmets and safety boots are required in the forklift area at all "
         "times. Spare helmets are at the store office.", -8, 30, "3", everyone, clerks,
         false, false},
        {kTrading, "Aminah binti Yusof", "Well done on last month's sales",
         "Thank you, everyone: the Penang branch beat its target by 12 percent last month.",
         -10, 3, "1", manager, everyone, false, true},
        {kTrading, "Human Resources", "Your leave balance",
         "You have 9 days of annual leave left this year. Leave not taken by December lapses.",
         -5, 25, "2", clerk, everyone, false, false},
        {kTrading, "Head Office", "Supplier price increase",
         "Pelangi Paints raises its list prices by 4 percent from the first of next month. "
         "Quotations already sent stay valid for 14 days.", -12, 18, "4", everyone, everyone,
         false, false},
        {kTrading, "Operations", "Loading bay closed for repairs",
         "The loading bay at Johor Bahru is closed for floor repairs on Wednesday. Deliveries "
         "go through the side gate.", -1, 2, 2, everyone, everyone, false, false},
        {kLogistics, "Fleet Manager", "Tyre inspection due",
         "All prime movers are due for the quarterly tyre inspection at the Shah Alam depot "
         "this week.", -2, 6, "2", everyone, everyone, false, false},
        {kLogistics, "Fleet Manager", "Fuel card limits",
         "Fuel card limits are RM 800 a day per vehicle from this month.", -9, 21, "1",
         everyone, managers, false, false},
    };
    // clang-format on
    bool ok = true;
    for (const auto &m : messages) {
        if (!ok)
            return false;
        // Date, space and time with fixed widths, so start and end can be compared as text.
        // Messages open at 08:30 and close at 18:00 on their days.
        const QString start =
            today.addDays(m.startOffset).toString(Qt::ISODate) + QStringLiteral(" 08:30:00");
        const QString end =
            today.addDays(m.endOffset).toString(Qt::ISODate) + QStringLiteral(" 18:00:00");
        // The message number is given by the database, so the query is kept to ask for it when the
        // read mark is written.
        QSqlQuery q = db.run("INSERT INTO message (comp_id, sender_name, title, body, start_at,"
                             " end_at, important, to_user_no, to_role_no, read_as_number)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {m.compId, m.sender, m.title, m.body, start, end, m.important,
                              m.toUser, m.toRole, m.readAsNumber ? 1 : 0},
                             &ok);
        // The read time is set to the start of the message, so a message is never marked as read
        // before it began.
        if (ok && m.managerHasRead)
            db.run("INSERT INTO message_read (msg_id, user_no, read_at) VALUES (?, ?, ?)",
                   {q.lastInsertId(), kManager, start}, &ok);
    }
    return ok;
}

// Writes the students of both companies with their class. The class is plain text repeated in each
// row, so its spelling must match for students to belong together.
bool DemoSeed::students(DemoDatabase &db)
{
    // clang-format off
    const struct
    {
        qint64 compId;
        // Chosen by hand, with lengths from two digits (42) to ten. The largest, 2147483000, lies
        // just under 2147483647, the limit of a signed 32-bit integer.
        qint64 code;
        const char *name;
        const char *className;
    } students[] = {
        {kTrading, 42, "Nur Aisyah binti Kamal", "Retail Skills 1"},
        {kTrading, 1001, "Muhammad Haziq bin Roslan", "Retail Skills 1"},
        {kTrading, 1002, "Tan Jia Hui", "Retail Skills 1"},
        {kTrading, 1003, "Kavitha a/p Subramaniam", "Retail Skills 1"},
        {kTrading, 1004, "Ahmad Danial bin Azman", "Retail Skills 1"},
        {kTrading, 1005, "Lee Wen Xuan", "Retail Skills 1"},
        {kTrading, 1006, "Siti Khadijah binti Omar", "Retail Skills 2"},
        {kTrading, 1007, "Arjun a/l Rajendran", "Retail Skills 2"},
        {kTrading, 1008, "Chong Mei Yee", "Retail Skills 2"},
        {kTrading, 1009, "Mohd Firdaus bin Ismail", "Retail Skills 2"},
        {kTrading, 1010, "Nurul Izzah binti Hassan", "Retail Skills 2"},
        {kTrading, 1011, "Wong Kah Hoe", "Warehouse Operations"},
        {kTrading, 1012, "Priya a/p Ganesan", "Warehouse Operations"},
        {kTrading, 1013, "Amirul Hakim bin Zulkifli", "Warehouse Operations"},
        {kTrading, 1014, "Ng Shu Ting", "Warehouse Operations"},
        {kTrading, 1015, "Farah Nadia binti Yusri", "Warehouse Operations"},
        {kTrading, 1016, "Lim Zhi Hao", "Paint Mixing"},
        {kTrading, 1017, "Hafizah binti Abdul Rahman", "Paint Mixing"},
        {kTrading, 1018, "Suresh a/l Muniandy", "Paint Mixing"},
        {kTrading, 1019, "Goh Pei Shan", "Paint Mixing"},
        {kTrading, 1020, "Irfan bin Mohd Nor", "Paint Mixing"},
        {kTrading, 2147483000, "Daniel Yap Wei Ming", "Evening Class"},
        {kLogistics, 5001, "Roslan bin Hamid", "Forklift Licence"},
        {kLogistics, 5002, "Teo Kok Leong", "Forklift Licence"},
        {kLogistics, 5003, "Mageswaran a/l Pillai", "Defensive Driving"},
    };
    // clang-format on
    bool ok = true;
    // After a failed insert the loop runs on without writing, and the false value reaches seed(),
    // which rolls everything back.
    for (const auto &s : students) {
        if (ok)
            db.run("INSERT INTO student (comp_id, customer_code, display_name, class_name)"
                   " VALUES (?, ?, ?, ?)",
                   {s.compId, s.code, s.name, s.className}, &ok);
    }
    return ok;
}
