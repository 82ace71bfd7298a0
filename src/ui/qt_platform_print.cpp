// Printing of the notebook's lines: part of QtPlatform, the only user of the printer.
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>

#include "ui/fonts.h"
#include "ui/line_printer.h"

namespace kep {
namespace {

// Writes text lines from the top of the painter's viewport, wraps them at its width and asks
// newPage for a new sheet when the text nears the bottom. After each new page it starts again at y
// 0.
class PageWriter {
  public:
    PageWriter(QPainter& painter, std::function<bool()> newPage)
        : p_(painter), fm_(painter.fontMetrics()), newPage_(std::move(newPage)) {
        const QRect page = p_.viewport();
        width_ = page.width();
        height_ = page.height();
        // Tab stops fall every eight average character widths. The floor of 1 keeps x / tab_ from
        // dividing by zero.
        tab_ = std::max(1, fm_.averageCharWidth() * 8);
    }

    void Line(const QString& text) {
        // An empty line advances one font height without the 2 px gap, and it may run to the very
        // bottom of the page.
        if (text.isEmpty()) return Advance(fm_.height(), true);
        QString rest = text;
        while (!rest.isEmpty()) {
            // With a page 100 px wide and characters 30 px wide, x reaches 120 at the fourth
            // character, so three characters go on this line and the rest wraps.
            int fit = Fitting(rest);
            Draw(rest.left(fit));
            rest = rest.mid(fit);
            Advance(fm_.height() + 2, false);
        }
    }

  private:
    // Characters of text that fit the page width from the left edge (at least one).
    int Fitting(const QString& text) const {
        int x = 0;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A form feed ends the piece before it. At the start of a piece it forms a piece of
            // its own, which Draw turns into a page break.
            if (c == QLatin1Char('\f')) return std::max(i, 1);
            // Tabs jump to the next stop. With tab_ 80 and x 95, x becomes (1 + 1) * 80 = 160.
            x = c == QLatin1Char('\t') ? (x / tab_ + 1) * tab_ : x + fm_.horizontalAdvance(c);
            // Returning at least 1 lets a single character wider than the page still be printed,
            // so the loop in Line always moves on.
            if (x > width_) return std::max(i, 1);
        }
        return static_cast<int>(text.size());
    }

    void Draw(const QString& piece) {
        int x = 0;
        QString run;
        auto flush = [&] {
            // The top of the line is y_, so the text is drawn on a baseline one ascent lower.
            p_.drawText(x, y_ + fm_.ascent(), run);
            x += fm_.horizontalAdvance(run);
            run.clear();
        };
        for (QChar c : piece) {
            if (c == QLatin1Char('\f')) {
                flush();
                Page();
                x = 0;
            } else if (c == QLatin1Char('\t')) {
                flush();
                x = (x / tab_ + 1) * tab_;
            } else {
                run += c;
            }
        }
        flush();
    }

    void Advance(int lineHeight, bool empty) {
        y_ += lineHeight;
        // A text line starts a new page when fewer than two line heights remain. With a height of
        // 1000 and lines of 20 px, that happens once y_ passes 960.
        const int limit = empty ? height_ : height_ - 2 * lineHeight;
        if (y_ > limit) Page();
    }

    void Page() {
        newPage_();
        y_ = 0;
    }

    QPainter& p_;
    QFontMetrics fm_;
    std::function<bool()> newPage_;
    int width_ = 0;
    int height_ = 0;
    int tab_ = 8;
    int y_ = 0;
};

PrintOutcome PrintOn(QPrinter& printer, const QStringList& lines, const FontChoice& font) {
    QPainter painter;
    if (!painter.begin(&printer)) return PrintOutcome::Failed;
    // Building the font with the printer as paint device makes its point size follow the printer's
    // resolution.
    painter.setFont(QFont(FontFor(font), &printer));
    LayOutLines(painter, lines, [&] { return printer.newPage(); });
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace

void LayOutLines(QPainter& painter, const QStringList& lines,
                 const std::function<bool()>& newPage) {
    PageWriter writer(painter, newPage);
    // The leading empty line leaves a one-line top margin, and each line is indented by six
    // spaces.
    writer.Line(QString());
    for (const QString& line : lines) writer.Line(QStringLiteral("      ") + line);
}

PrintOutcome PrintNotebookLines(const QStringList& lines, const PrintRequest& request, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.title);
    printer.setCopyCount(1);
    printer.setFullPage(false);
    switch (request.target) {
        case PrintRequest::Target::Pdf:
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(request.pdfPath);
            return PrintOn(printer, lines, request.font);
        // The preview may ask for painting more than once, and each request lays out all the lines
        // again. Its outcome depends only on whether the dialog is accepted.
        case PrintRequest::Target::Preview: {
            QPrintPreviewDialog preview(&printer, parent);
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                             [&](QPrinter* p) { PrintOn(*p, lines, request.font); });
            return preview.exec() == QDialog::Accepted ? PrintOutcome::Printed
                                                       : PrintOutcome::Cancelled;
        }
        case PrintRequest::Target::Printer: {
            QPrintDialog dialog(&printer, parent);
            if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
            return PrintOn(printer, lines, request.font);
        }
    }
    return PrintOutcome::Failed;
}

}  // namespace kep
