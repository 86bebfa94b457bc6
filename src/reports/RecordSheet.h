#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One caption of a record sheet window, placed by its top-left corner in twips. Elements of a
// control array share a name and are told apart by index; a single label has index -1.
struct SheetLabel {
    QString name;
    int index = -1;
    QString text;
    int left = 0;
    int top = 0;
    bool bold = false;
    bool underline = false;
    // The weapon and ammunition lines are set in the fixed-pitch face so their fields line up;
    // every other caption is in the sans-serif face.
    bool fixedPitch = false;
    bool visible = true;
};

// One straight line of a record sheet window in twips. The border width is the window's; the
// printer draws it wider (penWidth).
struct SheetLine {
    QString name;
    int index = -1;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int borderWidth = 1;
    bool visible = true;

    // The printer pen for this line: a border of 2 prints 5 wide, one of 3 prints 6 wide.
    int penWidth() const;
};

// A record sheet preview window as data: every caption and line of frmPrev (ground vehicles) or
// frmPVTOL (VTOL) in twips, as the window is laid out before a design fills it. The preview, the
// printer and a PDF file all draw from this; tests read it.
class RecordSheet {
public:
    enum class Kind { Ground, Vtol };

    // The windows as designed: fixed texts, empty pip arrays, the outline of the vehicle.
    static RecordSheet ground();
    static RecordSheet vtol();

    Kind kind() const { return m_kind; }
    // "frmPrev" or "frmPVTOL".
    QString formName() const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }

    const QList<SheetLabel>& labels() const { return m_labels; }
    const QList<SheetLine>& lines() const { return m_lines; }

    // The label or line of that name and index; none when the window has no such element.
    SheetLabel* label(const QString& name, int index = -1);
    const SheetLabel* label(const QString& name, int index = -1) const;
    SheetLine* line(const QString& name, int index = -1);
    const SheetLine* line(const QString& name, int index = -1) const;

    // Element index of a label array, made when missing as a copy of element 0 with an empty
    // caption, hidden, as a control array loads a new element. The array must have element 0.
    SheetLabel& element(const QString& name, int index);
    // Shows or hides every line of that name (the segments of one outline share it).
    void showLines(const QString& name, bool visible);
    // The highest index of a label array; -1 when there is no such array.
    int lastIndex(const QString& name) const;
    // The captions of a label array in index order.
    QStringList texts(const QString& name) const;

private:
    RecordSheet(Kind kind, int width, int height) : m_kind(kind), m_width(width), m_height(height) {}

    SheetLabel& addLabel(const QString& name, int index, const QString& text, int left, int top);
    SheetLabel& addLabel(const QString& text, int left, int top) { return addLabel(QString(), -1, text, left, top); }
    SheetLabel& addHeading(const QString& text, int left, int top);
    void addLine(int x1, int y1, int x2, int y2, int borderWidth = 1, const QString& name = QString(),
                 int index = -1);
    void addBox(int left, int right, int top, int bottom);
    // A short line to tick, 240 long, ending 120 left of the caption and 120 below its top.
    void addCheckLine(int labelLeft, int labelTop, const QString& name = QString(), int index = -1);
    void addOutline(const QList<int>& points, int borderWidth, const QString& name = QString());

    void addCrew();
    void addProgramBlock(int titleTop, int versionLeft, int versionTop, int authorLeft, int authorTop,
                         int info1Left, int info1Top, int info2Left, int info2Top);
    void addWeaponsBlock(int firstAmmoTop);
    void addGroundOutline();
    void addVtolOutline();

    Kind m_kind;
    int m_width;
    int m_height;
    QList<SheetLabel> m_labels;
    QList<SheetLine> m_lines;
};
