#include "DemoDatabase.h"

#include "PasswordHash.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QStringList>

namespace {

QAtomicInt connectionCounter;

const QStringList &tableNames()
{
    // Children before parents, so that dropping in this order never trips a foreign key.
    static const QStringList names {"meta",          "leave_application",
                                    "master_header", "doc_line",
                                    "doc_header",    "wf_assignee",
                                    "wf_document",   "menu_access",
                                    "menu_item",     "membership",
                                    "app_user",      "role",
                                    "company",       "customer",
                                    "sale",          "debtor_invoice",
                                    "debtor",        "account",
                                    "price_level",   "message_read",
                                    "message",       "attendance",
                                    "student",       "product",
                                    "model",         "brand",
                                    "product_group", "category"};
    return names;
}

const QStringList &schema()
{
    static const QStringList statements {
        "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE customer (cust_id TEXT PRIMARY KEY, cust_name TEXT NOT NULL)",
        // id_as_text: the registration reply sends this company's comp_id as text.
        "CREATE TABLE company (comp_id INTEGER PRIMARY KEY,"
        " cust_id TEXT NOT NULL REFERENCES customer(cust_id), comp_name TEXT NOT NULL,"
        " comp_program_dir TEXT NOT NULL, id_as_text INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE role (role_no INTEGER PRIMARY KEY, role_name TEXT NOT NULL)",
        "CREATE TABLE app_user (user_no INTEGER PRIMARY KEY AUTOINCREMENT,"
        " username TEXT NOT NULL UNIQUE, full_name TEXT NOT NULL,"
        " password_salt BLOB NOT NULL, password_hash BLOB NOT NULL,"
        " password_iterations INTEGER NOT NULL)",
        "CREATE TABLE membership (user_no INTEGER NOT NULL REFERENCES app_user(user_no),"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id),"
        " role_no INTEGER NOT NULL REFERENCES role(role_no),"
        " user_program_dir TEXT NOT NULL DEFAULT '', PRIMARY KEY (user_no, comp_id))",
        // tmm_no and tmm_parent keep the form (number or text) the client gets them in;
        // {BASE} in tmm_url stands for the scheme and address the client reached this server by;
        // tmm_report names the report page the record opens, so a role reaches only the
        // reports its menu offers.
        "CREATE TABLE menu_item (item_id INTEGER PRIMARY KEY, tmm_no, tmm_parent,"
        " tmm_name TEXT NOT NULL, tmm_type TEXT NOT NULL, tmm_icon TEXT NOT NULL,"
        " tmm_url TEXT NOT NULL DEFAULT '', tmm_parameters TEXT NOT NULL DEFAULT '',"
        " tmm_rpt_start_date TEXT NOT NULL DEFAULT '', tmm_rpt_end_date TEXT NOT NULL DEFAULT '',"
        " tmm_report TEXT)",
        "CREATE TABLE menu_access (role_no INTEGER NOT NULL REFERENCES role(role_no),"
        " item_id INTEGER NOT NULL REFERENCES menu_item(item_id), PRIMARY KEY (role_no, item_id))",
        // kind: 'workflow' (documents with lines) or 'master' (products, debtors,
        // creditors). A choice is NULL or '' when absent, as the client may get either.
        "CREATE TABLE wf_document (wf_id TEXT PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), kind TEXT NOT NULL,"
        " doc_title TEXT NOT NULL, state_desc TEXT NOT NULL,"
        " choice1 TEXT, choice2 TEXT, choice3 TEXT, choice4 TEXT, choice5 TEXT,"
        " doc_type TEXT NOT NULL, hd_transno TEXT NOT NULL, hd_type1 TEXT NOT NULL,"
        " hd_type2 TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'pending',"
        " acted_by INTEGER, acted_action TEXT, acted_state INTEGER, acted_program_dir TEXT,"
        " acted_at TEXT)",
        "CREATE TABLE wf_assignee (wf_id TEXT NOT NULL REFERENCES wf_document(wf_id),"
        " user_no INTEGER NOT NULL REFERENCES app_user(user_no), PRIMARY KEY (wf_id, user_no))",
        "CREATE TABLE doc_header (wf_id TEXT PRIMARY KEY REFERENCES wf_document(wf_id),"
        " type_text TEXT NOT NULL, doc_type_name TEXT NOT NULL, doc_ref_no TEXT NOT NULL,"
        " doc_date TEXT NOT NULL, store_code TEXT NOT NULL, store_name TEXT NOT NULL,"
        " cust_code TEXT NOT NULL, cust_name TEXT NOT NULL, doc_amount REAL NOT NULL,"
        " yourno TEXT NOT NULL, deldate TEXT NOT NULL, promise_date TEXT NOT NULL)",
        // product_code is NULL or '' for a free-text line; quantity is a number or text.
        "CREATE TABLE doc_line (wf_id TEXT NOT NULL REFERENCES wf_document(wf_id),"
        " line_no INTEGER NOT NULL, product_code TEXT, product_name TEXT NOT NULL,"
        " product_desc TEXT NOT NULL, quantity, amount REAL NOT NULL,"
        " PRIMARY KEY (wf_id, line_no))",
        "CREATE TABLE master_header (wf_id TEXT PRIMARY KEY REFERENCES wf_document(wf_id),"
        " dcode TEXT NOT NULL, dname TEXT NOT NULL, masttype TEXT NOT NULL,"
        " dprice REAL NOT NULL, dcost REAL NOT NULL, taxcode TEXT NOT NULL,"
        " dlimit REAL NOT NULL, currcode TEXT NOT NULL, termname TEXT NOT NULL)",
        // approval_level, diffdays, lv_half_day and lv_half_category are numbers in some
        // rows and text in others; cc_omitted leaves approval_email_cc out of the row.
        "CREATE TABLE leave_application (lv_id TEXT PRIMARY KEY, lv_hd_id TEXT NOT NULL,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), emp_id TEXT NOT NULL,"
        " emp_name TEXT NOT NULL, lv_type TEXT NOT NULL, lv_note TEXT NOT NULL,"
        " lv_apply_date TEXT NOT NULL, lv_date_from TEXT NOT NULL, lv_date_to TEXT NOT NULL,"
        " diffdays, lv_half_day, lv_half_category,"
        " approver_user_no INTEGER NOT NULL REFERENCES app_user(user_no),"
        " approval_emp_id TEXT NOT NULL, approval_level, approval_email_cc TEXT,"
        " cc_omitted INTEGER NOT NULL DEFAULT 0, status TEXT NOT NULL DEFAULT 'pending',"
        " decided_by INTEGER, decision TEXT, remark TEXT, decided_cc TEXT, decided_entry TEXT,"
        " decided_program_dir TEXT, decided_at TEXT)",
        "CREATE TABLE sale (sale_id INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), sale_date TEXT NOT NULL,"
        " store_code TEXT NOT NULL, store_name TEXT NOT NULL, invoices INTEGER NOT NULL,"
        " amount REAL NOT NULL)",
        "CREATE INDEX sale_by_date ON sale (comp_id, sale_date)",
        // The catalogue's four lookups; a model belongs to a brand.
        "CREATE TABLE product_group (grpinv_no INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), grpinv TEXT NOT NULL)",
        "CREATE TABLE brand (brnd_no INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), brnd TEXT NOT NULL)",
        "CREATE TABLE model (modl_no INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id),"
        " brnd_no INTEGER NOT NULL REFERENCES brand(brnd_no), modl TEXT NOT NULL)",
        "CREATE TABLE category (cate_no INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), cate TEXT NOT NULL)",
        // Every stocked product; in_catalogue marks those the catalogue shows. picture names
        // a drawing (NULL for none); picture_flag is what the catalogue tells the client.
        "CREATE TABLE product (prdt_no INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), prdt_code TEXT NOT NULL,"
        " prdt_desc TEXT NOT NULL, prdt_name2 TEXT NOT NULL, prdt_uom TEXT NOT NULL,"
        " grpinv_no INTEGER NOT NULL REFERENCES product_group(grpinv_no),"
        " brnd_no INTEGER REFERENCES brand(brnd_no), modl_no INTEGER REFERENCES model(modl_no),"
        " cate_no INTEGER REFERENCES category(cate_no), price REAL NOT NULL,"
        " balance REAL NOT NULL, in_catalogue INTEGER NOT NULL DEFAULT 0, picture TEXT,"
        " picture_format TEXT, picture_flag INTEGER NOT NULL DEFAULT 0,"
        " features TEXT NOT NULL DEFAULT '', UNIQUE (comp_id, prdt_code))",
        "CREATE INDEX product_in_catalogue ON product (comp_id, in_catalogue)",
        // A product's prices by unit of measure: the selling price, levels A to F (NULL
        // where a level is not offered) and how many base units the unit holds.
        "CREATE TABLE price_level (prdt_no INTEGER NOT NULL REFERENCES product(prdt_no),"
        " uom TEXT NOT NULL, units INTEGER NOT NULL, price REAL NOT NULL, price_a REAL,"
        " price_b REAL, price_c REAL, price_d REAL, price_e REAL, price_f REAL,"
        " PRIMARY KEY (prdt_no, uom))",
        // Debtor control accounts, debtors and their invoices (a credit note is negative);
        // paid counts from paid_date on.
        "CREATE TABLE account (comp_id INTEGER NOT NULL REFERENCES company(comp_id),"
        " acct_no INTEGER NOT NULL, acct_name TEXT NOT NULL, PRIMARY KEY (comp_id, acct_no))",
        "CREATE TABLE debtor (dbtr_no INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), dbtr_code TEXT NOT NULL,"
        " dbtr_name TEXT NOT NULL, UNIQUE (comp_id, dbtr_code))",
        "CREATE TABLE debtor_invoice (inv_id INTEGER PRIMARY KEY,"
        " dbtr_no INTEGER NOT NULL REFERENCES debtor(dbtr_no), acct_no INTEGER NOT NULL,"
        " inv_no TEXT NOT NULL, inv_date TEXT NOT NULL, amount REAL NOT NULL,"
        " paid REAL NOT NULL DEFAULT 0, paid_date TEXT)",
        "CREATE INDEX debtor_invoice_by_debtor ON debtor_invoice (dbtr_no, inv_date)",
        // A broadcast message goes to one user, to one role, or (both NULL) to everyone in
        // the company. important keeps the form it is sent in (a level as text, one odd one
        // as a number); read_as_number sends its read mark as a number, not as text.
        "CREATE TABLE message (msg_id INTEGER PRIMARY KEY,"
        " comp_id INTEGER NOT NULL REFERENCES company(comp_id), sender_name TEXT NOT NULL,"
        " title TEXT NOT NULL, body TEXT NOT NULL, start_at TEXT NOT NULL, end_at TEXT NOT NULL,"
        " important NOT NULL, to_user_no INTEGER REFERENCES app_user(user_no),"
        " to_role_no INTEGER REFERENCES role(role_no), read_as_number INTEGER NOT NULL DEFAULT 0)",
        // Read marks are kept per user.
        "CREATE TABLE message_read (msg_id INTEGER NOT NULL REFERENCES message(msg_id),"
        " user_no INTEGER NOT NULL REFERENCES app_user(user_no), read_at TEXT NOT NULL,"
        " PRIMARY KEY (msg_id, user_no))",
        // Students clock in once a day: the key makes a second clock-in the same day a
        // no-op, however close together the two come.
        "CREATE TABLE student (comp_id INTEGER NOT NULL REFERENCES company(comp_id),"
        " customer_code INTEGER NOT NULL, display_name TEXT NOT NULL, class_name TEXT NOT NULL,"
        " PRIMARY KEY (comp_id, customer_code))",
        "CREATE TABLE attendance (comp_id INTEGER NOT NULL, customer_code INTEGER NOT NULL,"
        " clock_date TEXT NOT NULL, clock_time TEXT NOT NULL,"
        " user_no INTEGER NOT NULL REFERENCES app_user(user_no),"
        " PRIMARY KEY (comp_id, customer_code, clock_date),"
        " FOREIGN KEY (comp_id, customer_code) REFERENCES student(comp_id, customer_code))",
        "CREATE INDEX wf_document_by_keys ON wf_document (comp_id, hd_transno, hd_type1, hd_type2)",
    };
    return statements;
}

} // namespace

DemoDatabase::DemoDatabase()
    : m_name(QStringLiteral("revez-demo-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{ }

DemoDatabase::~DemoDatabase()
{
    close();
}

bool DemoDatabase::open(const QString &filePath)
{
    close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(filePath);
        if (!db.open()) {
            m_error = db.lastError().text();
            return false;
        }
    }
    return execAll({QStringLiteral("PRAGMA foreign_keys = ON")});
}

void DemoDatabase::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool DemoDatabase::isSeeded()
{
    const QStringList tables = connection().tables();
    if (!tables.contains(QStringLiteral("meta")))
        return false;
    QSqlQuery q = run(QStringLiteral("SELECT value FROM meta WHERE key = 'schema_version'"), {});
    return q.next() && q.value(0).toInt() == kSchemaVersion;
}

bool DemoDatabase::recreate()
{
    QStringList statements;
    // Foreign keys are off while the tables go, so the order of old tables cannot matter.
    statements << QStringLiteral("PRAGMA foreign_keys = OFF");
    for (const QString &table : tableNames())
        statements << QStringLiteral("DROP TABLE IF EXISTS ") + table;
    statements << QStringLiteral("PRAGMA foreign_keys = ON");
    statements << schema();
    return execAll(statements);
}

bool DemoDatabase::markSeeded()
{
    bool ok = false;
    run(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('schema_version', ?)"),
        {QString::number(kSchemaVersion)}, &ok);
    return ok;
}

bool DemoDatabase::transaction()
{
    QSqlDatabase db = connection();
    if (db.transaction())
        return true;
    m_error = db.lastError().text();
    return false;
}

bool DemoDatabase::commit()
{
    QSqlDatabase db = connection();
    if (db.commit())
        return true;
    m_error = db.lastError().text();
    return false;
}

void DemoDatabase::rollback()
{
    connection().rollback();
}

QSqlQuery DemoDatabase::run(const QString &sql, std::initializer_list<QVariant> values, bool *ok)
{
    QSqlQuery q(connection());
    bool done = q.prepare(sql);
    if (done) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        done = q.exec();
    }
    if (!done)
        m_error = q.lastError().text();
    if (ok)
        *ok = done;
    return q;
}

qint64 DemoDatabase::addUser(const QString &username, const QString &password,
                             const QString &fullName)
{
    const PasswordHash hash = PasswordHash::make(password);
    bool ok = false;
    QSqlQuery q = run(QStringLiteral("INSERT INTO app_user (username, full_name, password_salt,"
                                     " password_hash, password_iterations) VALUES (?, ?, ?, ?, ?)"),
                      {username, fullName, hash.salt, hash.hash, hash.iterations}, &ok);
    return ok ? q.lastInsertId().toLongLong() : -1;
}

bool DemoDatabase::addMembership(qint64 userNo, qint64 compId, qint64 roleNo,
                                 const QString &programDir)
{
    bool ok = false;
    run(QStringLiteral("INSERT INTO membership (user_no, comp_id, role_no, user_program_dir)"
                       " VALUES (?, ?, ?, ?)"),
        {userNo, compId, roleNo, programDir}, &ok);
    return ok;
}

QJsonValue DemoDatabase::toJson(const QVariant &value)
{
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QJsonValue(value.toLongLong());
    case QMetaType::Double:
        return QJsonValue(value.toDouble());
    default:
        return QJsonValue(value.toString());
    }
}

bool DemoDatabase::execAll(const QStringList &statements)
{
    QSqlQuery q(connection());
    for (const QString &sql : statements) {
        if (!q.exec(sql)) {
            m_error = q.lastError().text() + QStringLiteral(" (") + sql.left(60) + QLatin1Char(')');
            return false;
        }
    }
    return true;
}
