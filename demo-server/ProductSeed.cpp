// The products of the demo companies: a curated catalogue of a few hundred products with
// group, brand, model, category, picture and price levels, and a few thousand further
// stock lines (fasteners, fittings, bits, cable and steel in every size) for the stock
// balance enquiry. Everything is generated from fixed tables, so every seed is the same.
#include "DemoSeed.h"

#include "DemoDatabase.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cmath>

namespace {

// Company numbers as stored in comp_id. The balance update in DemoSeed::products writes the
// trading company as a literal 1, so the two must change together.
constexpr qint64 kTrading = 1;
constexpr qint64 kLogistics = 2;

// The values are stored as grpinv_no and also key the running code numbers in Builder. A new group
// needs a row in kGroups and its own case in prefix.
enum Group {
    PowerTools = 1,
    HandTools,
    Paints,
    Fasteners,
    Plumbing,
    Electrical,
    Safety,
    Steel,
    FleetSpares,
    Lubricants
};
// The order carries meaning in two places: products finds a brand's name at kBrands[brand - 1],
// and takes brands from PetroJaya onwards as belonging to the logistics company. A new trading
// brand therefore goes before PetroJaya, with its row at the same place in kBrands.
enum Brand {
    Kuatmas = 1,
    TeguhPro,
    Harimau,
    Pelangi,
    Tropika,
    Sinar,
    Rimba,
    Perisai,
    BesiJaya,
    PetroJaya,
    RodaKuat
};
// Stored as cate_no. Fleet is the one category of the logistics company; the others belong to the
// trading company.
enum Category { Professional = 1, HomeDiy, Industrial, Consumables, Accessories, Fleet };

struct Named
{
    // The number is written explicitly as the row's key, so product rows can refer to it without
    // reading it back from the database.
    int no;
    qint64 compId;
    const char *name;
};

const Named kGroups[] = {
    {PowerTools, kTrading, "Power Tools"},     {HandTools, kTrading, "Hand Tools"},
    {Paints, kTrading, "Paints & Coatings"},   {Fasteners, kTrading, "Fasteners"},
    {Plumbing, kTrading, "Plumbing"},          {Electrical, kTrading, "Electrical"},
    {Safety, kTrading, "Safety Equipment"},    {Steel, kTrading, "Steel & Metal"},
    {FleetSpares, kLogistics, "Fleet Spares"}, {Lubricants, kLogistics, "Lubricants & Fuel"},
};

// Must stay in the order of the Brand enum without gaps, because the catalogue loop indexes it by
// brand number: Harimau is 3 and is read from position 2.
const Named kBrands[] = {
    {Kuatmas, kTrading, "Kuatmas"},          {TeguhPro, kTrading, "Teguh Pro"},
    {Harimau, kTrading, "Harimau"},          {Pelangi, kTrading, "Pelangi Paints"},
    {Tropika, kTrading, "Tropika Coatings"}, {Sinar, kTrading, "Sinar Electric"},
    {Rimba, kTrading, "Rimba Plumb"},        {Perisai, kTrading, "Perisai Safety"},
    {BesiJaya, kTrading, "BesiJaya"},        {PetroJaya, kLogistics, "Petro Jaya"},
    {RodaKuat, kLogistics, "Roda Kuat"},
};

const Named kCategories[] = {
    {Professional, kTrading, "Professional"}, {HomeDiy, kTrading, "Home & DIY"},
    {Industrial, kTrading, "Industrial"},     {Consumables, kTrading, "Consumables"},
    {Accessories, kTrading, "Accessories"},   {Fleet, kLogistics, "Fleet Maintenance"},
};

// One model line per brand and group.
struct ModelLine
{
    int brand;
    int group;
    const char *name;
};
// A line's position plus one is its modl_no, both when products inserts it and when modelOf looks
// it up. Adding a line in the middle renumbers the models after it, consistently in both places.
const ModelLine kModels[] = {
    {Kuatmas, PowerTools, "Kuatmas KX Power"},    {TeguhPro, PowerTools, "Teguh Pro T-Max"},
    {Harimau, PowerTools, "Harimau Belang"},      {Kuatmas, HandTools, "Kuatmas ErgoGrip"},
    {TeguhPro, HandTools, "Teguh Pro ForgeLine"}, {Harimau, HandTools, "Harimau Classic"},
    {Pelangi, Paints, "Pelangi Interior Silk"},   {Tropika, Paints, "Tropika Weathershield"},
    {BesiJaya, Fasteners, "BesiJaya Standard"},   {Rimba, Plumbing, "Rimba SuperFlow"},
    {Sinar, Electrical, "Sinar Terang"},          {Perisai, Safety, "Perisai Guard"},
    {BesiJaya, Steel, "BesiJaya Structural"},     {PetroJaya, Lubricants, "Petro Jaya Fleet"},
    {RodaKuat, FleetSpares, "Roda Kuat HD"},
};

// Returns the model number for a brand and group by searching kModels: Harimau with PowerTools is
// the third line and gives 3. A pair without a line gives 0, which is no model's number, so each
// brand of a catalogue kind needs a line for that kind's group.
int modelOf(int brand, int group)
{
    for (size_t i = 0; i < std::size(kModels); ++i) {
        if (kModels[i].brand == brand && kModels[i].group == group)
            return int(i) + 1;
    }
    return 0;
}

struct Variant
{
    // Owned bytes rather than a pointer, since many labels are put together at run time in
    // catalogueKinds.
    QByteArray label;
    // The price before the brand's factor and the shop rounding are applied.
    double price;
};

// A kind of product in the catalogue, made by each of its brands in each variant.
struct Kind
{
    const char *name;
    // Joined with the variant's label to make the product's second name.
    const char *malay;
    int group;
    // The usual category of the kind; products replaces it with HomeDiy for variants whose label
    // starts with "12V".
    int category;
    const char *picture; // nullptr: no drawing
    const char *uom;
    const char *features; // what the product does, in a line
    // Brand enum values. Each is also used as an index into kBrands, so a number outside the enum
    // would read past that table.
    QList<int> brands;
    QList<Variant> variants;
};

// The letters in front of a product code. The default stands for Lubricants but also catches a
// group without a case. Since Builder numbers each group from the same start, such a group would
// produce the same codes as the lubricants, beginning with LB-10001.
const char *prefix(int group)
{
    switch (group) {
    case PowerTools:
        return "PT";
    case HandTools:
        return "HT";
    case Paints:
        return "PA";
    case Fasteners:
        return "FS";
    case Plumbing:
        return "PL";
    case Electrical:
        return "EL";
    case Safety:
        return "SF";
    case Steel:
        return "ST";
    case FleetSpares:
        return "FL";
    default:
        return "LB";
    }
}

// Scales a variant's base price so that the same tool differs by brand. A drill at 189 comes to
// 217.35 for Kuatmas, 189 for Teguh Pro and 160.65 for Harimau before shopPrice rounds it. Only
// the catalogue loop applies this; the stock lines and the fleet table give their prices without a
// factor.
double brandFactor(int brand)
{
    switch (brand) {
    case Kuatmas:
        return 1.15;
    case Harimau:
        return 0.85;
    case Tropika:
        return 0.92;
    default:
        return 1.0;
    }
}

// Prices end in .90 like a shop's, except the few that are meant to carry odd cents.
double shopPrice(double price)
{
    // Small prices keep their cents, since taking 10 cents off a whole number would distort them
    // or make them negative: a bolt computed at 0.192 is sold at 0.19, and diesel stays at 2.15.
    if (price < 5)
        return std::round(price * 100) / 100;
    // Rounds to the nearest whole amount and then takes off 10 cents, so the result can be above
    // or below the input: 217.35 becomes 216.90 and 160.65 becomes 160.90. The lowest result is
    // 4.90, for a price of exactly 5.
    return std::round(price) - 0.10;
}

// A spread of stock figures from a product's running number, with some at zero.
double stockFor(int n, bool metres)
{
    // Scatters neighbouring numbers over 0 to 996, always the same way for the same n. The product
    // is formed in 64 bits before the shift, as it would overflow an int. For n = 1 the shifted
    // value is 20737779, which leaves 179.
    const int h = int((quint64(n) * 2654435761ULL >> 7) % 997);
    // Roughly one number in eleven lands here and is out of stock. n = 0 gives h = 0, so the first
    // product of the seed is among them.
    if (h % 11 == 0)
        return 0;
    // Pieces run from 1 to 180, metres from 50 to 449 with a half added when h is odd. The h of
    // 179 from n = 1 gives 180 pieces or 229.5 metres.
    const double whole = metres ? (h % 400) + 50 : (h % 180) + 1;
    return metres ? whole + (h % 2) * 0.5 : whole;
}

// One product on its way to the insert. Rows are filled by position in braces, so a field added or
// moved here must be added or moved in stock, fleet and products too.
struct Row
{
    qint64 compId;
    // Left empty by the code that builds the rows; Builder::add then assigns the next code of the
    // group.
    QString code;
    QString desc;
    QString name2;
    QString uom;
    int group;
    // A variant, like the model, category and picture fields, so that a product without one can
    // hold a typed null, which is stored as NULL instead of 0 or an empty text.
    QVariant brand;
    QVariant model;
    QVariant category;
    double price;
    double balance;
    // Stored as in_catalogue. It also decides whether priceLevels creates price rows for the
    // product.
    bool catalogue;
    QVariant picture;
    QVariant pictureFormat;
    int pictureFlag;
    QString features;
};

// Inserts products through one prepared statement, handing out codes and counting rows as it goes.
// One builder must serve the whole seed: a second one would start the codes at 10001 again, and
// the count that feeds the stock figures at 0.
class Builder
{
public:
    // The statement is prepared on the connection of db, which has to stay open for as long as the
    // builder is used.
    explicit Builder(DemoDatabase &db)
        : m_insert(db.connection())
    {
        // Prepared once: a few thousand rows go through it.
        m_insert.prepare("INSERT INTO product (comp_id, prdt_code, prdt_desc, prdt_name2, prdt_uom,"
                         " grpinv_no, brnd_no, modl_no, cate_no, price, balance, in_catalogue,"
                         " picture, picture_format, picture_flag, features)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }

    // Codes follow the order of insertion within a group: the first two power tools get PT-10001
    // and PT-10002. A product added in the middle of the seed therefore shifts the codes of those
    // after it in its group.
    QString nextCode(int group)
    {
        // A reference, so that the increment below is kept in the hash. A group seen for the first
        // time is entered with 0, which the next test turns into the starting number.
        int &n = m_next[group];
        if (n == 0)
            n = 10001;
        return QStringLiteral("%1-%2").arg(QLatin1String(prefix(group))).arg(n++);
    }

    // Takes the row by value, so the code and features filled in here do not reach the caller's
    // copy. Returns false when the insert fails.
    bool add(Row row)
    {
        if (row.code.isEmpty())
            row.code = nextCode(row.group);
        if (row.features.isNull())
            row.features = QStringLiteral(""); // a null text would be stored as NULL
        // Raised before the insert runs, so a failed row is counted too; the seeding stops at the
        // first failure anyway.
        ++m_count;
        // Must follow the column list of the prepared INSERT exactly, since the values are bound
        // by position alone.
        const QVariantList values {
            row.compId,   row.code,          row.desc,        row.name2,
            row.uom,      row.group,         row.brand,       row.model,
            row.category, row.price,         row.balance,     row.catalogue ? 1 : 0,
            row.picture,  row.pictureFormat, row.pictureFlag, row.features};
        // All sixteen values are bound anew for each row, so nothing is left over from the
        // previous product.
        for (int i = 0; i < values.size(); ++i)
            m_insert.bindValue(i, values[i]);
        return m_insert.exec();
    }

    // A stock line outside the catalogue.
    bool stock(int group, const QString &desc, const QString &name2, const char *uom, double price,
               int category, QVariant brand = QVariant(QMetaType(QMetaType::Int)))
    {
        // Stock lines belong to the trading company and have no model or picture. m_count is read
        // here before add raises it, so the stock figure depends on how many products came
        // earlier. Only the exact unit "M" gets metre figures.
        Row r {kTrading,
               QString(),
               desc,
               name2,
               QString::fromLatin1(uom),
               group,
               brand,
               QVariant(QMetaType(QMetaType::Int)),
               category,
               shopPrice(price),
               stockFor(m_count, QByteArray(uom) == "M"),
               false,
               QVariant(QMetaType(QMetaType::QString)),
               QVariant(QMetaType(QMetaType::QString)),
               0,
               QString()};
        return add(r);
    }

    // The number of rows added so far. The catalogue loop uses it as the running number for
    // stockFor, as stock does with the member itself, so both draw from one series.
    int count() const { return m_count; }

private:
    QSqlQuery m_insert;
    // The next code number for each group, absent until the group's first product.
    QHash<int, int> m_next;
    int m_count = 0;
};

// Builds the kinds in memory without touching the database. Variants that follow a pattern of
// sizes or colours are generated first, and the list below takes them by name. The order of kinds,
// brands and variants is the order of insertion, so changing it changes codes and stock figures.
QList<Kind> catalogueKinds()
{
    const QList<int> tools {Kuatmas, TeguhPro, Harimau};
    const QList<int> paints {Pelangi, Tropika};
    QList<Variant> spanners;
    for (const char *size : {"8mm", "10mm", "12mm", "13mm", "14mm", "17mm", "19mm", "22mm", "24mm"})
        spanners.append({size, 14.0 + QByteArray(size).toInt() * 1.1});
    QList<Variant> emulsion, gloss, varnish;
    for (const char *colour :
         {"Brilliant White", "Magnolia", "Sky Blue", "Sage Green", "Sunset Orange"}) {
        // Only the first pair names its type; the compiler takes the element type of the list from
        // it, so that name cannot be dropped. Five colours in three sizes make 15 variants, hence
        // 30 products over the two paint brands.
        for (const auto &[size, price] : {std::pair {"1L", 32.0}, {"5L", 118.0}, {"18L", 365.0}})
            emulsion.append({QByteArray(QByteArray(colour) + ' ' + size), price});
    }
    for (const char *colour : {"Black", "Signal Red", "White"}) {
        for (const auto &[size, price] : {std::pair {"1L", 38.0}, {"5L", 149.0}})
            gloss.append({QByteArray(QByteArray(colour) + ' ' + size), price});
    }
    for (const char *tone : {"Clear", "Teak"}) {
        for (const auto &[size, price] : {std::pair {"1L", 45.0}, {"5L", 172.0}})
            varnish.append({QByteArray(QByteArray(tone) + ' ' + size), price});
    }
    QList<Variant> woodScrews;
    // Diameters are kept as text so that labels show "4.0" and not "4", and are converted for the
    // price. A 4.0x40mm box comes to 9 + 4 * 40 * 0.09 = 23.40, sold at 22.90.
    for (const char *d : {"3.5", "4.0", "4.5", "5.0"}) {
        for (int length : {16, 20, 25, 30, 40, 50, 60}) {
            woodScrews.append(
                {QByteArray(QByteArray(d) + 'x' + QByteArray::number(length) + "mm (box of 200)"),
                 9.0 + QByteArray(d).toDouble() * length * 0.09});
        }
    }
    QList<Variant> bolts;
    // Price grows with diameter times length: M8x50 comes to 12 + 8 * 50 * 0.045 = 30, sold at
    // 29.90.
    for (int m : {6, 8, 10, 12, 16}) {
        for (int length : {30, 50, 75, 100})
            bolts.append({QByteArray("M" + QByteArray::number(m) + 'x' +
                                     QByteArray::number(length) + " (box of 50)"),
                          12.0 + m * length * 0.045});
    }
    QList<Variant> pipes;
    // Class D costs more per millimetre of diameter than Class B. At 20mm they come to 18.40 and
    // 14.20, sold at 17.90 and 13.90.
    for (int mm : {15, 20, 25, 32, 50, 100}) {
        for (const char *cls : {"Class B", "Class D"})
            pipes.append({QByteArray(QByteArray::number(mm) + "mm " + cls + " 5.8m"),
                          6.0 + mm * (QByteArray(cls) == "Class D" ? 0.62 : 0.41)});
    }
    QList<Variant> bulbs;
    // A 9W bulb comes to 4.5 + 6.3 = 10.80, sold at 10.90; the tone does not change the price.
    for (int watts : {5, 9, 12, 15}) {
        for (const char *tone : {"Daylight", "Warm White"})
            bulbs.append(
                {QByteArray(QByteArray::number(watts) + "W E27 " + tone), 4.5 + watts * 0.7});
    }
    QList<Variant> sockets;
    for (const char *ways : {"3-Way", "4-Way", "6-Way"}) {
        for (const char *lead : {"3m", "5m"})
            sockets.append(
                {QByteArray(QByteArray(ways) + ' ' + lead + " with surge guard"),
                 29.0 + QByteArray(ways).left(1).toInt() * 6 + QByteArray(lead).toInt() * 2});
    }

    // Each entry yields brands times variants products: the Cordless Drill, with three of each,
    // takes PT-10001 to PT-10009. Two full descriptions are also used as search texts: "Kuatmas
    // Cordless Drill 18V Brushless" in priceLevels and "Harimau Claw Hammer 16oz" in products.
    // Renaming either here would make its UPDATE match no row, which SQL does not report as an
    // error.
    return {
        {"Cordless Drill",
         "Gerudi Tanpa Wayar",
         PowerTools,
         Professional,
         "drill",
         "UNIT",
         "Two 2.0Ah batteries, fast charger and carry case. 13mm keyless chuck.",
         tools,
         {{"12V", 189}, {"18V", 329}, {"18V Brushless", 459}}},
        {"Impact Driver",
         "Pemacu Hentakan",
         PowerTools,
         Professional,
         "drill",
         "UNIT",
         "1/4in hex quick-release; three speed settings and LED work light.",
         tools,
         {{"12V", 219}, {"20V", 389}}},
        {"Angle Grinder",
         "Pengisar Sudut",
         PowerTools,
         Professional,
         "grinder",
         "UNIT",
         "Side handle, wheel guard and spanner included.",
         tools,
         {{"100mm 710W", 139}, {"125mm 900W", 189}, {"180mm 2000W", 349}}},
        {"Circular Saw",
         "Gergaji Bulat",
         PowerTools,
         Professional,
         "saw",
         "UNIT",
         "Tungsten carbide blade, bevel cut to 45 degrees, dust port.",
         tools,
         {{"185mm 1400W", 299}, {"235mm 2200W", 469}}},
        {"Jigsaw",
         "Gergaji Ukir",
         PowerTools,
         HomeDiy,
         nullptr,
         "UNIT",
         "Variable speed, pendulum action, tool-free blade change.",
         tools,
         {{"650W", 179}, {"800W", 239}}},
        {"Rotary Hammer",
         "Tukul Putar",
         PowerTools,
         Industrial,
         nullptr,
         "UNIT",
         "Three modes: drill, hammer drill and chisel.",
         tools,
         {{"SDS-Plus 800W", 399}, {"SDS-Max 1500W", 899}}},
        {"Claw Hammer",
         "Tukul Kuku Kambing",
         HandTools,
         HomeDiy,
         "hammer",
         "PCS",
         "Drop-forged head, anti-vibration grip.",
         tools,
         {{"16oz", 29}, {"20oz", 36}, {"24oz Fibreglass", 48}}},
        {"Screwdriver Set",
         "Set Pemutar Skru",
         HandTools,
         HomeDiy,
         "screwdriver",
         "SET",
         "Chrome vanadium shafts with magnetic tips.",
         tools,
         {{"6pc", 25}, {"12pc", 45}, {"32pc Bit Set", 59}}},
        {"Combination Spanner", "Sepana Gabungan", HandTools, Professional, "spanner", "PCS",
         "Chrome vanadium, 15-degree offset ring end.", tools, spanners},
        {"Adjustable Wrench",
         "Sepana Boleh Laras",
         HandTools,
         Professional,
         "spanner",
         "PCS",
         "Laser-etched scale, wide jaw opening.",
         tools,
         {{"8in", 32}, {"10in", 39}, {"12in", 52}}},
        {"Tape Measure",
         "Pita Ukur",
         HandTools,
         HomeDiy,
         "tape",
         "PCS",
         "Nylon-coated blade, belt clip and lock button.",
         tools,
         {{"3m", 12}, {"5m", 19}, {"8m", 29}}},
        {"Spirit Level",
         "Aras Air",
         HandTools,
         Professional,
         "level",
         "PCS",
         "Aluminium frame with three vials, accuracy 0.5mm/m.",
         tools,
         {{"400mm", 35}, {"600mm", 45}, {"1200mm", 79}}},
        {"Combination Pliers",
         "Playar Gabungan",
         HandTools,
         HomeDiy,
         nullptr,
         "PCS",
         "Induction-hardened cutting edges, insulated handles.",
         tools,
         {{"6in", 22}, {"8in", 28}}},
        {"Emulsion Paint", "Cat Emulsi", Paints, HomeDiy, "paint_tin", "TIN",
         "Low odour, washable, covers about 12 square metres per litre.", paints, emulsion},
        {"Gloss Enamel", "Cat Enamel Berkilat", Paints, HomeDiy, "paint_tin", "TIN",
         "For wood and metal; touch dry in two hours.", paints, gloss},
        {"Wood Varnish", "Varnis Kayu", Paints, HomeDiy, "paint_tin", "TIN",
         "Polyurethane, UV resistant, for indoor and outdoor wood.", paints, varnish},
        {"Paint Roller",
         "Penggelek Cat",
         Paints,
         Accessories,
         nullptr,
         "PCS",
         "Medium pile sleeve with tray.",
         paints,
         {{"7in", 15}, {"9in", 19}}},
        {"Paint Brush",
         "Berus Cat",
         Paints,
         Accessories,
         "brush",
         "PCS",
         "Synthetic bristles for water and solvent based paints.",
         paints,
         {{"1in", 4.5}, {"2in", 6.9}, {"3in", 9.9}, {"4in", 13.5}}},
        {"Wood Screw",
         "Skru Kayu",
         Fasteners,
         Consumables,
         "screws",
         "BOX",
         "Zinc plated, countersunk Pozi head, deep thread.",
         {BesiJaya},
         woodScrews},
        {"Masonry Screw",
         "Skru Konkrit",
         Fasteners,
         Consumables,
         "screws",
         "BOX",
         "Fixes straight into concrete and brick without a plug.",
         {BesiJaya},
         {{"6x50mm (box of 100)", 32},
          {"6x75mm (box of 100)", 41},
          {"8x60mm (box of 50)", 38},
          {"8x80mm (box of 50)", 46},
          {"8x100mm (box of 50)", 55}}},
        {"Hex Bolt",
         "Bolt Heksagon",
         Fasteners,
         Consumables,
         nullptr,
         "BOX",
         "Grade 8.8 steel, zinc plated, with nuts.",
         {BesiJaya},
         bolts},
        {"Wall Plug",
         "Palam Dinding",
         Fasteners,
         Consumables,
         nullptr,
         "BOX",
         "Nylon, four-way expansion.",
         {BesiJaya},
         {{"5mm (box of 500)", 11},
          {"6mm (box of 500)", 13},
          {"8mm (box of 250)", 14},
          {"10mm (box of 100)", 12}}},
        {"PVC Pipe",
         "Paip PVC",
         Plumbing,
         Professional,
         "pipe",
         "LEN",
         "Pressure rated, solvent weld ends.",
         {Rimba},
         pipes},
        {"Ball Valve",
         "Injap Bebola",
         Plumbing,
         Professional,
         nullptr,
         "PCS",
         "Forged brass, full bore, lever handle.",
         {Rimba},
         {{"1/2in", 18}, {"3/4in", 26}, {"1in", 39}}},
        {"Basin Tap",
         "Pili Sinki",
         Plumbing,
         HomeDiy,
         "tap",
         "PCS",
         "Ceramic disc cartridge, quarter-turn.",
         {Rimba},
         {{"Chrome", 89}, {"Matt Black", 119}}},
        {"LED Bulb",
         "Mentol LED",
         Electrical,
         HomeDiy,
         "bulb",
         "PCS",
         "15 000 hour life, instant start.",
         {Sinar},
         bulbs},
        {"Extension Socket",
         "Soket Sambungan",
         Electrical,
         HomeDiy,
         nullptr,
         "PCS",
         "13A, individual switches with neon indicators.",
         {Sinar},
         sockets},
        {"Twin Cable",
         "Kabel Berkembar",
         Electrical,
         Professional,
         nullptr,
         "ROLL",
         "PVC insulated copper, 100m coil.",
         {Sinar},
         {{"1.5mm2 100m", 189}, {"2.5mm2 100m", 279}, {"4.0mm2 100m", 429}}},
        {"Safety Helmet",
         "Topi Keselamatan",
         Safety,
         Accessories,
         "helmet",
         "PCS",
         "HDPE shell, six-point ratchet harness.",
         {Perisai},
         {{"White", 18}, {"Yellow", 18}, {"Blue", 18}, {"Red", 18}}},
        {"Work Gloves",
         "Sarung Tangan Kerja",
         Safety,
         Accessories,
         "gloves",
         "PAIR",
         "Nitrile-coated palm, knitted cuff.",
         {Perisai},
         {{"Size S", 6.5}, {"Size M", 6.5}, {"Size L", 6.5}, {"Size XL", 6.9}}},
        // The drawing of this one was never made: the catalogue says there is a picture,
        // and the picture request finds none, as happens on real servers.
        {"Safety Goggles",
         "Cermin Mata Keselamatan",
         Safety,
         Accessories,
         "goggles",
         "PCS",
         "Polycarbonate lens, anti-fog, indirect vents.",
         {Perisai},
         {{"Clear", 12}, {"Tinted", 14}}},
        {"Angle Bar",
         "Besi Sudut",
         Steel,
         Industrial,
         nullptr,
         "LEN",
         "Mild steel, 6m length.",
         {BesiJaya},
         {{"25x25x3mm", 42}, {"40x40x4mm", 89}, {"50x50x5mm", 139}}},
        {"Square Hollow Section",
         "Besi Hollow Segi Empat",
         Steel,
         Industrial,
         nullptr,
         "LEN",
         "Galvanised, 6m length.",
         {BesiJaya},
         {{"25x25x1.6mm", 48}, {"38x38x1.6mm", 69}, {"50x50x2.0mm", 109}}},
    };
}

// Sizes and finishes of the stock lines that make a hardware store's long tail.
bool stockLines(Builder &b)
{
    // Each later step has the form ok = ok && b.stock(...), so after the first failed insert the
    // loops still run to their end but insert nothing more, and the function returns false.
    bool ok = true;
    const QStringList finishes {"Zinc Plated", "Stainless 304", "Hot-Dip Galvanised"};
    for (const char *type : {"Hex Bolt", "Socket Cap Screw", "Carriage Bolt"}) {
        for (int m : {5, 6, 8, 10, 12, 16, 20}) {
            for (int length : {16, 20, 25, 30, 40, 50, 60, 80, 100, 120}) {
                // Keeps lengths between twice and twelve times the diameter. M5 is left with 16 to
                // 60, and M20 with 40 to 120.
                if (length < m * 2 || length > m * 12)
                    continue;
                // The finish's position sets the price step, so the order of finishes matters. For
                // M10x50 the three cost 0.57, 1.02 and 1.47.
                for (int f = 0; f < finishes.size(); ++f) {
                    const QString size = QStringLiteral("M%1x%2").arg(m).arg(length);
                    ok = ok &&
                        b.stock(Fasteners, QStringLiteral("%1 %2 %3").arg(type, size, finishes[f]),
                                QStringLiteral("Bolt %1 %2").arg(size, finishes[f]), "PCS",
                                0.12 + m * length * 0.0009 * (f + 1), Consumables, BesiJaya);
                }
            }
        }
    }
    for (const char *type : {"Hex Nut", "Nyloc Nut", "Flat Washer", "Spring Washer"}) {
        // The four types cost the same at a given size: for M10 it is 0.15, 0.25 and 0.35 by
        // finish.
        for (int m : {3, 4, 5, 6, 8, 10, 12, 16, 20, 24}) {
            for (int f = 0; f < finishes.size(); ++f)
                ok = ok &&
                    b.stock(Fasteners,
                            QStringLiteral("%1 M%2 %3").arg(type).arg(m).arg(finishes[f]),
                            QStringLiteral("Nat M%1").arg(m), "PCS", 0.05 + m * 0.01 * (f + 1),
                            Consumables, BesiJaya);
        }
    }
    for (const char *type : {"Self-Tapping Screw Pan Head", "Self-Drilling Screw",
                             "Chipboard Screw", "Drywall Screw"}) {
        // Price depends on gauge and length alone, not on type or finish: #8x25mm comes to 0.04 +
        // 8 * 25 * 0.0004 = 0.12.
        for (int gauge : {6, 8, 10, 12, 14}) {
            for (int length : {13, 16, 19, 25, 32, 38, 50}) {
                for (const char *finish : {"Zinc", "Black Phosphate"})
                    ok = ok &&
                        b.stock(Fasteners,
                                QStringLiteral("%1 #%2x%3mm %4")
                                    .arg(type)
                                    .arg(gauge)
                                    .arg(length)
                                    .arg(finish),
                                QStringLiteral("Skru #%1x%2mm").arg(gauge).arg(length), "PCS",
                                0.04 + gauge * length * 0.0004, Consumables, BesiJaya);
            }
        }
    }
    for (const char *type :
         {"HSS Drill Bit", "Cobalt Drill Bit", "Masonry Drill Bit", "Wood Spade Bit"}) {
        // Counts in tenths of a millimetre, so the 25 sizes from 1.0 to 13.0 are exact and no
        // rounding error builds up in the loop. Size 6.5mm is tenth = 65 and comes to 1.2 + 5.85 =
        // 7.05, sold at 6.90. No brand is passed, so brnd_no stays NULL.
        for (int tenth = 10; tenth <= 130; tenth += 5) {
            const QString size = QString::number(tenth / 10.0, 'f', 1) + QStringLiteral("mm");
            ok = ok &&
                b.stock(PowerTools, QStringLiteral("%1 %2").arg(type, size),
                        QStringLiteral("Mata Gerudi %1").arg(size), "PCS", 1.2 + tenth * 0.09,
                        Accessories);
        }
    }
    for (const char *type : {"Cutting Disc", "Grinding Disc", "Flap Disc"}) {
        // The sizes straddle the limit in shopPrice: 100mm at 3.80 keeps its cents, while 180mm at
        // 5.40 is rounded to 4.90.
        for (int mm : {100, 125, 180, 230}) {
            for (const char *grade : {"Steel", "Stainless", "Masonry"})
                ok = ok &&
                    b.stock(PowerTools, QStringLiteral("%1 %2mm %3").arg(type).arg(mm).arg(grade),
                            QStringLiteral("Cakera %1mm").arg(mm), "PCS", 1.8 + mm * 0.02,
                            Consumables);
        }
    }
    for (int grit : {40, 60, 80, 100, 120, 150, 180, 240, 320, 400}) {
        for (const char *sheet : {"230x280mm", "115x280mm", "125mm Hook and Loop"})
            ok = ok &&
                b.stock(PowerTools, QStringLiteral("Sanding Sheet P%1 %2").arg(grit).arg(sheet),
                        QStringLiteral("Kertas Pasir P%1").arg(grit), "PCS", 0.9, Consumables);
    }
    for (const char *fitting : {"Elbow 90 deg", "Elbow 45 deg", "Equal Tee", "Socket", "Reducer",
                                "End Cap", "Union", "Tank Connector"}) {
        // The class appears in the description but does not change the price, unlike the
        // catalogue's pipes. A 15mm fitting costs 1.70; a 100mm one comes to 6.80 and is sold at
        // 6.90.
        for (int mm : {15, 20, 25, 32, 40, 50, 65, 80, 100}) {
            for (const char *cls : {"Class B", "Class D"})
                ok = ok &&
                    b.stock(Plumbing,
                            QStringLiteral("PVC %1 %2mm %3").arg(fitting).arg(mm).arg(cls),
                            QStringLiteral("Sambungan PVC %1mm").arg(mm), "PCS", 0.8 + mm * 0.06,
                            Professional, Rimba);
        }
    }
    // The only lines sold by the metre, so the only ones whose stock can hold a half. The size is
    // printed with one decimal in both names: 4 gives "4.0mm2", at 0.6 + 4 * 0.35 = 2.00 a metre.
    for (double core : {1.5, 2.5, 4.0, 6.0, 10.0, 16.0}) {
        for (const char *colour : {"Red", "Yellow", "Blue", "Black", "Green/Yellow", "Brown"})
            ok = ok &&
                b.stock(
                    Electrical,
                    QStringLiteral("Single Core Cable %1mm2 %2").arg(core, 0, 'f', 1).arg(colour),
                    QStringLiteral("Kabel Teras Tunggal %1mm2").arg(core, 0, 'f', 1), "M",
                    0.6 + core * 0.35, Professional, Sinar);
    }
    for (const char *item :
         {"Switch 1 Gang 1 Way", "Switch 2 Gang 1 Way", "Switch 3 Gang 2 Way", "13A Socket Outlet",
          "13A Twin Socket Outlet", "Fan Regulator", "Bell Push", "Blank Plate"}) {
        // The flat 6.5 is sold at 6.90, because std::round takes a half away from zero, to 7.
        for (const char *finish : {"White", "Ivory", "Brushed Steel"})
            ok = ok &&
                b.stock(Electrical, QStringLiteral("%1 %2").arg(item, finish),
                        QStringLiteral("Suis %1").arg(finish), "PCS", 6.5, HomeDiy, Sinar);
    }
    for (int amps : {6, 10, 16, 20, 25, 32, 40, 63}) {
        // The current part of the price is tripled for TP, while SP and DP cost the same. At 20A
        // that is 14 + 4 = 18 against 14 + 12 = 26, sold at 17.90 and 25.90.
        for (const char *poles : {"SP", "DP", "TP"})
            ok = ok &&
                b.stock(Electrical, QStringLiteral("MCB %1A %2 6kA").arg(amps).arg(poles),
                        QStringLiteral("Pemutus Litar %1A").arg(amps), "PCS",
                        14 + amps * 0.2 * (QByteArray(poles) == "TP" ? 3 : 1), Professional, Sinar);
    }
    const QStringList lengths {"6m", "3m"};
    // The largest block of the stock lines: 7 shapes, 11 sizes, 4 thicknesses and 2 lengths make
    // 616 rows. An extra value in one of these lists adds rows in proportion.
    for (const char *shape : {"Angle Bar", "Flat Bar", "Round Bar", "Square Bar", "Square Hollow",
                              "Rectangular Hollow", "Round Hollow"}) {
        for (int size : {12, 16, 20, 25, 32, 38, 40, 50, 65, 75, 100}) {
            for (const char *thickness : {"1.6mm", "2.0mm", "3.0mm", "5.0mm"}) {
                for (const QString &length : lengths)
                    ok = ok &&
                        b.stock(Steel,
                                QStringLiteral("%1 %2mm x %3 x %4")
                                    .arg(shape)
                                    .arg(size)
                                    .arg(thickness, length),
                                QStringLiteral("Besi %1mm").arg(size), "LEN",
                                8 +
                                    size * QByteArray(thickness).toDouble() * 0.4 *
                                        (length == QLatin1String("6m") ? 2 : 1),
                                Industrial, BesiJaya);
            }
        }
    }
    for (const char *colour : {"Ivory", "Cream", "Soft Grey", "Charcoal", "Navy", "Teal", "Mint",
                               "Lavender", "Peach", "Terracotta", "Lemon", "Olive"}) {
        for (const char *size : {"1L", "5L", "18L"}) {
            // The brand is compared as a QByteArray because == on two char pointers would compare
            // addresses, not text. No brand factor applies here, so both brands charge 29.90,
            // 111.90 and 344.90 for the three sizes.
            for (const char *brand : {"Pelangi", "Tropika"})
                ok = ok &&
                    b.stock(Paints, QStringLiteral("%1 Emulsion %2 %3").arg(brand, colour, size),
                            QStringLiteral("Cat Emulsi %1 %2").arg(colour, size), "TIN",
                            QByteArray(size) == "1L"       ? 30
                                : QByteArray(size) == "5L" ? 112
                                                           : 345,
                            HomeDiy, QByteArray(brand) == "Pelangi" ? Pelangi : Tropika);
        }
    }
    for (int size = 5; size <= 12; ++size) {
        for (const char *style : {"Safety Boots Steel Toe", "Safety Shoes Low Cut"})
            ok = ok &&
                b.stock(Safety, QStringLiteral("%1 UK%2").arg(style).arg(size),
                        QStringLiteral("Kasut Keselamatan UK%1").arg(size), "PAIR", 89, Accessories,
                        Perisai);
    }
    // A price of 9.9 passes through shopPrice unchanged: it rounds to 10 and loses 10 cents again.
    for (const char *size : {"S", "M", "L", "XL", "XXL"}) {
        for (const char *colour : {"Orange", "Lime"})
            ok = ok &&
                b.stock(Safety, QStringLiteral("Reflective Vest %1 %2").arg(colour, size),
                        QStringLiteral("Jaket Pemantul %1").arg(size), "PCS", 9.9, Accessories,
                        Perisai);
    }
    for (const char *tool : {"Wood Chisel", "Cold Chisel", "Flat File", "Half Round File",
                             "Hex Key Set", "Socket Set", "Hacksaw Frame", "Utility Knife"}) {
        for (const char *size : {"6mm", "10mm", "12mm", "19mm", "25mm"})
            ok = ok &&
                b.stock(HandTools, QStringLiteral("%1 %2").arg(tool, size),
                        QStringLiteral("Alat %1").arg(size), "PCS", 12 + QByteArray(size).toInt(),
                        HomeDiy);
    }
    return ok;
}

// Adds the products of the logistics company. The rows go to Builder::add directly, because
// Builder::stock fixes the company to the trading one and leaves the model empty.
bool fleet(Builder &b)
{
    const struct
    {
        const char *desc;
        const char *name2;
        int group;
        int brand;
        const char *uom;
        double price;
        // When true, the row also gets a model and the Fleet category below, and priceLevels will
        // give it prices. When false, both columns stay NULL.
        bool catalogue;
    } rows[] = {
        {"Diesel (Euro 5)", "Diesel Euro 5", Lubricants, PetroJaya, "L", 2.15, false},
        {"Engine Oil 15W-40 CI-4 18L", "Minyak Enjin 15W-40", Lubricants, PetroJaya, "PAIL", 189,
         true},
        {"Engine Oil 10W-30 209L", "Minyak Enjin 10W-30", Lubricants, PetroJaya, "DRUM", 1890,
         true},
        {"Gear Oil 80W-90 18L", "Minyak Gear 80W-90", Lubricants, PetroJaya, "PAIL", 165, true},
        {"Grease EP2 15kg", "Gris EP2", Lubricants, PetroJaya, "PAIL", 139, false},
        {"Coolant Long Life 4L", "Penyejuk Enjin", Lubricants, PetroJaya, "BTL", 39, false},
        {"Tyre 295/80R22.5 Drive", "Tayar 295/80R22.5", FleetSpares, RodaKuat, "PCS", 1290, true},
        {"Tyre 11R22.5 Steer", "Tayar 11R22.5", FleetSpares, RodaKuat, "PCS", 1150, true},
        {"Brake Lining Set Rear Axle", "Pelapik Brek", FleetSpares, RodaKuat, "SET", 420, true},
        {"Air Filter Element Prime Mover", "Penapis Udara", FleetSpares, RodaKuat, "PCS", 185,
         false},
        {"Fuel Filter Spin-On", "Penapis Minyak", FleetSpares, RodaKuat, "PCS", 65, false},
        {"Oil Filter Spin-On", "Penapis Minyak Enjin", FleetSpares, RodaKuat, "PCS", 58, false},
        {"Wiper Blade 24in", "Pengelap Cermin", FleetSpares, RodaKuat, "PCS", 28, false},
        {"Battery 12V 200Ah", "Bateri 12V", FleetSpares, RodaKuat, "PCS", 890, false},
        {"Headlamp Assembly LH", "Lampu Hadapan Kiri", FleetSpares, RodaKuat, "PCS", 360, false},
        {"Headlamp Assembly RH", "Lampu Hadapan Kanan", FleetSpares, RodaKuat, "PCS", 360, false},
        {"Ratchet Strap 10m 5T", "Tali Pengikat", FleetSpares, RodaKuat, "PCS", 79, false},
        {"Wheel Chock Rubber", "Penahan Roda", FleetSpares, RodaKuat, "PCS", 45, false},
    };
    bool ok = true;
    // The row's place in this table, counted from 1. With 5000 added it feeds stockFor, so fleet
    // stock figures do not move when products are added to the trading company.
    int n = 0;
    for (const auto &r : rows) {
        ++n;
        // modelOf is asked only for catalogue rows, so a catalogue row added here needs a line in
        // kModels for its brand and group.
        Row row {kLogistics,
                 QString(),
                 QString::fromLatin1(r.desc),
                 QString::fromLatin1(r.name2),
                 QString::fromLatin1(r.uom),
                 r.group,
                 r.brand,
                 r.catalogue ? QVariant(modelOf(r.brand, r.group))
                             : QVariant(QMetaType(QMetaType::Int)),
                 r.catalogue ? QVariant(int(Fleet)) : QVariant(QMetaType(QMetaType::Int)),
                 shopPrice(r.price),
                 stockFor(n + 5000, false),
                 r.catalogue,
                 QVariant(QMetaType(QMetaType::QString)),
                 QVariant(QMetaType(QMetaType::QString)),
                 0,
                 QString()};
        ok = ok && b.add(row);
    }
    return ok;
}

// Every catalogue product has its own unit's prices; what is sold by the piece, pair, box
// or tin also has a bulk unit. Levels A to F step down from the selling price.
bool priceLevels(DemoDatabase &db)
{
    // A piece of SQL whose %1 is an expression for the selling price, so the same steps serve both
    // the single unit and the bulk unit. Each level takes off a further 2.5 percent: a price of
    // 100 gives 97.50, 95, 92.50, 90, 87.50 and 85.
    const QString levels = QStringLiteral(
        "round(%1 * 0.975, 2), round(%1 * 0.95, 2), round(%1 * 0.925, 2), round(%1 * 0.9, 2),"
        " round(%1 * 0.875, 2), round(%1 * 0.85, 2)");
    bool ok = false;
    // Reads the finished product table, so products inserted after this point would get no price
    // rows.
    db.run(QStringLiteral("INSERT INTO price_level (prdt_no, uom, units, price, price_a, price_b,"
                          " price_c, price_d, price_e, price_f) SELECT prdt_no, prdt_uom, 1,"
                          " price, %1 FROM product WHERE in_catalogue = 1")
               .arg(levels.arg(QStringLiteral("price"))),
           {}, &ok);
    // How many single units the bulk unit holds. The ELSE means PCS and PAIR, since the WHERE of
    // the statement using it admits only those two besides BOX and TIN. Units such as UNIT, SET
    // and LEN get no bulk row.
    const QString units = QStringLiteral("(CASE prdt_uom WHEN 'BOX' THEN 10 WHEN 'TIN' THEN 4"
                                         " ELSE 12 END)");
    // The bulk price is 7 percent below that of the single units. A tin at 117.90 gives 117.90 * 4
    // * 0.93 = 438.588, stored as 438.59. The levels are worked out from the unrounded amount.
    const QString bulk = QStringLiteral("(price * %1 * 0.93)").arg(units);
    // run writes its outcome to ok, so without this test a success here would hide a failure of
    // the first insert.
    if (ok)
        db.run(
            QStringLiteral("INSERT INTO price_level (prdt_no, uom, units, price, price_a,"
                           " price_b, price_c, price_d, price_e, price_f) SELECT prdt_no,"
                           " CASE prdt_uom WHEN 'BOX' THEN 'CARTON' WHEN 'TIN' THEN 'CARTON'"
                           " ELSE 'DOZEN' END, %1, round(%2, 2), %3 FROM product"
                           " WHERE in_catalogue = 1 AND prdt_uom IN ('BOX', 'TIN', 'PCS', 'PAIR')")
                .arg(units, bulk, levels.arg(bulk)),
            {}, &ok);
    // One product is not offered at level F.
    if (ok)
        db.run("UPDATE price_level SET price_f = NULL WHERE prdt_no = (SELECT prdt_no FROM product"
               " WHERE prdt_desc = 'Kuatmas Cordless Drill 18V Brushless')",
               {}, &ok);
    return ok;
}

} // namespace

// Fills the lookup tables first, since product rows carry their numbers, then adds the catalogue,
// the stock lines and the fleet products, and derives the price levels last. Returns false on a
// failure and does not itself roll back the rows already written.
bool DemoSeed::products(DemoDatabase &db)
{
    bool ok = true;
    for (const Named &g : kGroups)
        db.run("INSERT INTO product_group (grpinv_no, comp_id, grpinv) VALUES (?, ?, ?)",
               {g.no, g.compId, g.name}, &ok);
    for (const Named &b : kBrands) {
        // Each run sets ok afresh, so a later success must not be allowed to overwrite an earlier
        // failure.
        if (ok)
            db.run("INSERT INTO brand (brnd_no, comp_id, brnd) VALUES (?, ?, ?)",
                   {b.no, b.compId, b.name}, &ok);
    }
    for (const Named &c : kCategories) {
        if (ok)
            db.run("INSERT INTO category (cate_no, comp_id, cate) VALUES (?, ?, ?)",
                   {c.no, c.compId, c.name}, &ok);
    }
    for (size_t i = 0; ok && i < std::size(kModels); ++i) {
        // The model table names no company; it follows from the brand. This holds only while the
        // logistics brands stand last in the enum.
        const qint64 comp = kModels[i].brand >= PetroJaya ? kLogistics : kTrading;
        db.run("INSERT INTO model (modl_no, comp_id, brnd_no, modl) VALUES (?, ?, ?, ?)",
               {int(i) + 1, comp, kModels[i].brand, kModels[i].name}, &ok);
    }
    if (!ok)
        return false;

    // The same builder goes on to stockLines and fleet, so their codes continue from the
    // catalogue's. The catalogue holds 42 power tools, so the first drill bit among the stock
    // lines becomes PT-10043.
    Builder b(db);
    for (const Kind &kind : catalogueKinds()) {
        for (int brand : kind.brands) {
            const char *brandName = kBrands[brand - 1].name;
            for (const Variant &v : kind.variants) {
                const QString variant = QString::fromLatin1(v.label);
                // 12V tools are sold to homes; the rest of their kind to the trade.
                const int category =
                    variant.startsWith(QLatin1String("12V")) ? HomeDiy : kind.category;
                // Some brands' photographs came in as JPEG, the rest as PNG.
                const bool jpeg = brand == Kuatmas || brand == Pelangi || brand == Sinar;
                // Decides picture, format and flag together, so a product without a drawing has
                // two nulls and a flag of 0.
                const bool drawn = kind.picture != nullptr;
                // count() is read before add raises it, so the first product uses 0. That one, the
                // Kuatmas Cordless Drill 12V, gets the code PT-10001, a price of 189 * 1.15 =
                // 217.35 sold at 216.90, and a stock of 0.
                Row row {kTrading,
                         QString(),
                         QStringLiteral("%1 %2 %3")
                             .arg(QLatin1String(brandName), QLatin1String(kind.name), variant),
                         QStringLiteral("%1 %2").arg(QLatin1String(kind.malay), variant),
                         QString::fromLatin1(kind.uom),
                         kind.group,
                         brand,
                         modelOf(brand, kind.group),
                         category,
                         shopPrice(v.price * brandFactor(brand)),
                         stockFor(b.count(), false),
                         true,
                         drawn ? QVariant(QString::fromLatin1(kind.picture))
                               : QVariant(QMetaType(QMetaType::QString)),
                         drawn ? QVariant(jpeg ? QStringLiteral("jpeg") : QStringLiteral("png"))
                               : QVariant(QMetaType(QMetaType::QString)),
                         drawn ? 1 : 0,
                         QString::fromLatin1(kind.features)};
                if (!b.add(row))
                    return false;
            }
        }
    }
    // A line sold beyond its stock, as happens between counts.
    db.run("UPDATE product SET balance = -3 WHERE comp_id = 1 AND prdt_desc ="
           " 'Harimau Claw Hammer 16oz'",
           {}, &ok);
    // The order matters: priceLevels selects from the product table and so must come after the
    // fleet rows are in. The && stops at the first step that fails.
    return ok && stockLines(b) && fleet(b) && priceLevels(db);
}
