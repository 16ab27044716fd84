/*
 * Draws a statement as a PDF: title, company, detail lines, then tables of captions and values
 * with optional totals, and last the time it was made. write sets up the file, the PDF writer and
 * the painter, and passes the drawing to Layout. Layout keeps one vertical position that moves
 * down with what is drawn and returns to the top on a new page. The file takes its final place at
 * the commit, after the painter and the writer are done.
 */
#include "StatementPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int kDpi = 300;

// Points to the writer's device pixels.
qreal pt(qreal points)
{
    // There are 72 points to an inch, so at 300 dots pt(12) is 50 pixels.
    return points * kDpi / 72.0;
}

QFont font(qreal points, bool bold = false)
{
    // The style hint lets Qt choose another sans serif face when this family is not installed.
    QFont f(QStringLiteral("RobotoRegular"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Places text, rows and rules from the top of the page down, with m_y as the next free position in
// device pixels. row makes sure of its own room; a caller that wants several items kept together
// asks room for their joint height first.
class Layout
{
public:
    Layout(QPainter &painter, QPdfWriter &pdf, const QRectF &page)
        : m_painter(painter)
        , m_pdf(pdf)
        , m_page(page)
        , m_y(page.top())
    { }

    // A new page when `height` more would run into the footer.
    void room(qreal height)
    {
        // The lowest 20 points stay free, because the closing line takes 14 of them.
        if (m_y + height <= m_page.bottom() - pt(20))
            return;
        m_pdf.newPage();
        m_y = m_page.top();
    }

    void text(const QString &text, const QFont &f, qreal after = pt(4))
    {
        m_painter.setFont(f);
        const QRectF box(m_page.left(), m_y, m_page.width(), m_page.height());
        // Measured with the same box and flags as the drawing, so m_y moves by the height of the
        // wrapped lines.
        const QRectF used = m_painter.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        m_painter.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        m_y += used.height() + after;
    }

    // A caption on the left and its value on the right, figures right-aligned.
    void row(const Statement::Line &line, const QFont &f, bool ruled)
    {
        m_painter.setFont(f);
        // The metrics are taken for the PDF device; without it they would be in screen pixels and
        // far too small at this resolution.
        const QFontMetricsF metrics(f, m_painter.device());
        const qreal height = metrics.height() * 1.6;
        room(height);
        // The caption gets 60 percent of the width and the value the other 40, so the two cannot
        // overlap.
        const QRectF captionBox(m_page.left(), m_y, m_page.width() * 0.6, height);
        const QRectF valueBox(m_page.left() + m_page.width() * 0.6, m_y, m_page.width() * 0.4,
                              height);
        m_painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(line.caption, Qt::ElideRight, captionBox.width()));
        // A value that is too long loses its beginning, which keeps the last digits in view; a
        // caption loses its end.
        m_painter.drawText(valueBox, Qt::AlignRight | Qt::AlignVCenter,
                           metrics.elidedText(line.value, Qt::ElideLeft, valueBox.width()));
        m_y += height;
        if (ruled)
            rule(0.5);
    }

    void rule(qreal points)
    {
        // Saving and restoring keeps the grey pen from colouring the text drawn next.
        m_painter.save();
        m_painter.setPen(QPen(QColor(0x88, 0x88, 0x88), pt(points)));
        m_painter.drawLine(QPointF(m_page.left(), m_y), QPointF(m_page.right(), m_y));
        m_painter.restore();
    }

    void space(qreal points) { m_y += pt(points); }
    qreal y() const { return m_y; }

private:
    QPainter &m_painter;
    QPdfWriter &m_pdf;
    QRectF m_page;
    qreal m_y;
};

} // namespace

QPageSize::PageSizeId StatementPdf::pageSizeFor(const QLocale &locale)
{
    // The listed territories get Letter; the others, and a locale without a territory, get A4.
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Philippines:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::CostaRica:
    case QLocale::Guatemala:
    case QLocale::PuertoRico:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

bool StatementPdf::write(const QString &path, const Statement &statement,
                         QPageSize::PageSizeId page, QString *error)
{
    // Written whole or not at all, as every export is.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The inner block makes the painter and the writer go before the commit, so the PDF's last
        // bytes are in the file by then.
        QPdfWriter pdf(&file);
        // Resolution, size and margins come before the painter begins and before the width and
        // height are read, since both depend on them.
        pdf.setResolution(kDpi);
        pdf.setPageSize(QPageSize(page));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        pdf.setTitle(statement.title);
        pdf.setCreator(QStringLiteral("RevezEzazid"));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            // The temporary file is given up, so the target keeps its old content.
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("The PDF could not be started.");
            return false;
        }
        painter.setPen(Qt::black);
        // Width and height are those of the area inside the 18 mm margins, and the painter's
        // origin is that area's corner, so no margin is added here.
        const QRectF area(0, 0, pdf.width(), pdf.height());
        Layout layout(painter, pdf, area);
        layout.text(statement.title, font(18, true), pt(2));
        layout.text(statement.company, font(12), pt(10));
        for (const Statement::Line &line : statement.lines)
            layout.text(line.caption + QStringLiteral(": ") + line.value, font(11), pt(3));
        layout.space(8);
        for (const Statement::Table &table : statement.tables) {
            // Asks for 60 points, 250 pixels, so that a heading is not left alone at the foot of a
            // page.
            layout.room(pt(60));
            if (!table.heading.isEmpty())
                layout.text(table.heading, font(12, true), pt(4));
            layout.rule(1);
            for (const Statement::Line &row : table.rows)
                layout.row(row, font(11), true);
            // A total without a caption means that the table has none.
            if (!table.total.caption.isEmpty()) {
                layout.space(2);
                layout.row(table.total, font(12, true), false);
                layout.rule(1);
            }
            layout.space(12);
        }
        // Drawn once after the tables, so it stands at the foot of the last page, in the strip
        // that room keeps free.
        painter.setFont(font(9));
        painter.setPen(QColor(0x55, 0x55, 0x55));
        painter.drawText(QRectF(area.left(), area.bottom() - pt(14), area.width(), pt(14)),
                         Qt::AlignLeft | Qt::AlignBottom, statement.madeOn);
        // Ending the painter completes the document, which must happen while the writer and the
        // file still exist.
        painter.end();
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
