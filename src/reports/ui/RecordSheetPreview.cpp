/*
 * Builds and runs the record sheet preview. The constructor moves the sheet in, derives the
 * on-screen page from it, and puts a canvas of the sheet's pixel size in a scroll area, inside a
 * fixed window capped to the screen. Subclasses then call placeButtons, which puts Cancel and
 * Print on the canvas and routes their clicks through guarded. Printing hides both buttons and
 * closes the window only when printing succeeded. zShowPreview picks the subclass by sheet kind,
 * runs it modally and deletes it when exec returns.
 */
#include "reports/ui/RecordSheetPreview.h"

#include "design/DesignSheet.h"
#include "platform/Guarded.h"
#include "platform/Status.h"
#include "platform/ui/Twips.h"
#include "reports/PagePainter.h"
#include "reports/RecordSheetBuild.h"
#include "reports/RecordSheetPages.h"
#include "reports/ui/frmPrev.h"
#include "reports/ui/frmPVTOL.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

// The sheet drawn at screen size: one twip is 1/1440 inch of the screen's logical inch.
class SheetCanvas final : public QWidget {
public:
    SheetCanvas(const PrintPage& page, QWidget* parent) : QWidget(parent), m_page(page) {
        setObjectName(QStringLiteral("sheetCanvas"));
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The page is painted in twips; scaling by the reciprocal of twips per pixel maps it to
        // pixels, so at 15 twips per pixel a 1440-twip line comes out 96 pixels long.
        const double scale = 1.0 / Twips::perPixel();
        painter.scale(scale, scale);
        PagePainter::paint(painter, m_page);
    }

private:
    const PrintPage& m_page;
};

} // namespace

RecordSheetPreview::RecordSheetPreview(RecordSheet sheet, Printer& printer, UserInterface& ui,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_sheet(std::move(sheet)), m_printer(printer), m_ui(ui), m_page(RecordSheetPages::window(m_sheet)) {
    setWindowTitle(QStringLiteral("Print Preview"));
    setFont(Twips::formFont());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_canvas = new SheetCanvas(m_page, this);
    m_canvas->setFixedSize(Twips::toPixels(m_sheet.width()), Twips::toPixels(m_sheet.height()));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sheetScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_canvas);
    // No horizontal scrolling: when the height is cut below, the window is widened by the vertical
    // scroll bar instead.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    // The window is as tall as its sheet, the weapons block included, unless the screen is
    // shorter: then the sheet scrolls.
    QSize size = m_canvas->size();
    // With no primary screen, no room left, or a sheet that fits, the window keeps the sheet's
    // full size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Keeps 600 twips of the available height free; e.g. with 1000 pixels available at 15
        // twips per pixel, room is 960, so a 1100-pixel sheet is cut to 960 and widened by the
        // scroll bar.
        const int room = screen->availableGeometry().height() - Twips::toPixels(600);
        if (room > 0 && size.height() > room) {
            size.setHeight(room);
            size.setWidth(size.width() + m_scroll->verticalScrollBar()->sizeHint().width());
        }
    }
    setFixedSize(size);
}

QPushButton* RecordSheetPreview::addButton(const char* name, const QString& text, int left, int top) {
    // The buttons are children of the canvas, so their twips positions are on the sheet and they
    // scroll with it.
    auto* button = new QPushButton(text, m_canvas);
    button->setObjectName(QLatin1String(name));
    Twips::place(button, left, top, kButtonWidth, kButtonHeight);
    return button;
}

void RecordSheetPreview::placeButtons(int cancelLeft, int cancelTop, int printLeft, int printTop) {
    PButCancel = addButton("PButCancel", QStringLiteral("&Cancel"), cancelLeft, cancelTop);
    PButPrint = addButton("PButPrint", QStringLiteral("&Print"), printLeft, printTop);
    connect(PButCancel, &QPushButton::clicked, this,
            [this] { guarded(m_ui, QStringLiteral("PButCancel"), [this] { reject(); }); });
    connect(PButPrint, &QPushButton::clicked, this,
            [this] { guarded(m_ui, QStringLiteral("PButPrint"), [this] { PButPrint_Click(); }); });
}

void RecordSheetPreview::PButPrint_Click() {
    // repaint paints at once, unlike update, so the hidden buttons are gone from the screen before
    // printing starts.
    PButCancel->hide();
    PButPrint->hide();
    repaint();
    // A sheet without an LPrevName label prints with an empty title.
    const SheetLabel* name = m_sheet.label(QStringLiteral("LPrevName"));
    bool printed = false;
    {
        // Whatever happens while printing, the buttons come back unless the window goes.
        struct ShowButtons {
            RecordSheetPreview* window;
            bool* printed;
            // Runs on every exit from the block, an exception included; after a successful print
            // the buttons stay hidden because the window is about to close.
            ~ShowButtons() {
                if (*printed) return;
                window->PButCancel->show();
                window->PButPrint->show();
            }
        } restore{this, &printed};
        printed = PagePainter::print(m_printer, m_ui, RecordSheetPages::pages(m_sheet),
                                     name ? name->text : QString());
    }
    if (printed) accept();
}

void RecordSheetPreview::zShowPreview(DesignSheet& design, Printer& printer) {
    // No sheet means validation refused the design, and no window is made.
    std::optional<RecordSheet> sheet = zBuildRecordSheet(design);
    if (!sheet) return;
    QWidget* parent = QApplication::activeWindow();
    std::unique_ptr<RecordSheetPreview> window;
    if (sheet->kind() == RecordSheet::Kind::Vtol)
        window = std::make_unique<frmPVTOL>(std::move(*sheet), printer, design.ui(), parent);
    else
        window = std::make_unique<frmPrev>(std::move(*sheet), printer, design.ui(), parent);
    zShowArrowPointer(design.ui());
    zProcessWindowEvents();
    // Blocks until the window closes; the unique_ptr then deletes it, so each preview starts from
    // a fresh window.
    window->exec();
}
