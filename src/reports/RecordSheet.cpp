/*
 * Holds a record sheet window's captions and lines as plain lists searched by name and index.
 * Private builders append to the lists, and public lookups let the build code fill, place and show
 * elements. Label arrays grow through element(), which copies element 0. References and pointers
 * handed out point into QLists that a later append may move, so none should be kept across an add.
 */
#include "reports/RecordSheet.h"

#include "library/KError.h"

#include <algorithm>

int SheetLine::penWidth() const {
    switch (borderWidth) {
    case 2:
        return 5;
    case 3:
        return 6;
    default:
        // Widths other than 2 and 3 print as given, so 0 and 1 stay unchanged.
        return borderWidth;
    }
}

QString RecordSheet::formName() const {
    return m_kind == Kind::Vtol ? QStringLiteral("frmPVTOL") : QStringLiteral("frmPrev");
}

SheetLabel* RecordSheet::label(const QString& name, int index) {
    // The non-const overload reuses the const search and casts the result back, since *this is
    // non-const here.
    return const_cast<SheetLabel*>(std::as_const(*this).label(name, index));
}

const SheetLabel* RecordSheet::label(const QString& name, int index) const {
    // A linear search where the first match wins, so a duplicate added later is never found.
    for (const SheetLabel& l : m_labels)
        if (l.index == index && l.name == name) return &l;
    return nullptr;
}

SheetLine* RecordSheet::line(const QString& name, int index) {
    return const_cast<SheetLine*>(std::as_const(*this).line(name, index));
}

const SheetLine* RecordSheet::line(const QString& name, int index) const {
    for (const SheetLine& l : m_lines)
        if (l.index == index && l.name == name) return &l;
    return nullptr;
}

SheetLabel& RecordSheet::element(const QString& name, int index) {
    if (SheetLabel* found = label(name, index)) return *found;
    const SheetLabel* first = label(name, 0);
    // Negative indices are refused too, because -1 names a single label rather than an array
    // element.
    if (!first || index < 0)
        throw KError(KError::InvalidPropertyValue, QStringLiteral("Control array element '%1' doesn't exist")
                                                       .arg(index));
    SheetLabel made = *first;
    made.index = index;
    // The copy keeps element 0's position and style; the caller places and shows it.
    made.text.clear();
    made.visible = false;
    m_labels.append(made);
    return m_labels.last();
}

void RecordSheet::showLines(const QString& name, bool visible) {
    for (SheetLine& l : m_lines)
        if (l.name == name) l.visible = visible;
}

int RecordSheet::lastIndex(const QString& name) const {
    int last = -1;
    for (const SheetLabel& l : m_labels)
        if (l.name == name) last = std::max(last, l.index);
    return last;
}

QStringList RecordSheet::texts(const QString& name) const {
    QStringList result;
    const int last = lastIndex(name);
    for (int i = 0; i <= last; ++i) {
        const SheetLabel* l = label(name, i);
        // A gap in the indices gives an empty caption: elements 0 and 2 holding "a" and "c" give
        // "a", "", "c".
        result.append(l ? l->text : QString());
    }
    return result;
}

SheetLabel& RecordSheet::addLabel(const QString& name, int index, const QString& text, int left, int top) {
    SheetLabel l;
    l.name = name;
    l.index = index;
    l.text = text;
    l.left = left;
    l.top = top;
    m_labels.append(l);
    return m_labels.last();
}

SheetLabel& RecordSheet::addHeading(const QString& text, int left, int top) {
    SheetLabel& l = addLabel(text, left, top);
    l.bold = true;
    l.underline = true;
    return l;
}

void RecordSheet::addLine(int x1, int y1, int x2, int y2, int borderWidth, const QString& name, int index) {
    SheetLine l;
    l.name = name;
    l.index = index;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.borderWidth = borderWidth;
    m_lines.append(l);
}

void RecordSheet::addBox(int left, int right, int top, int bottom) {
    // Adds four unnamed lines of width 1, clockwise from the top-left corner.
    addLine(left, top, right, top);
    addLine(right, top, right, bottom);
    addLine(right, bottom, left, bottom);
    addLine(left, bottom, left, top);
}

void RecordSheet::addCheckLine(int labelLeft, int labelTop, const QString& name, int index) {
    // A caption at left 1000, top 500 gets a line from x 640 to 880 at y 620.
    addLine(labelLeft - 360, labelTop + 120, labelLeft - 120, labelTop + 120, 1, name, index);
}

// The points 0,0, 100,0, 100,50 make two segments; an odd trailing value is ignored.
void RecordSheet::addOutline(const QList<int>& points, int borderWidth, const QString& name) {
    // Pairs of x and y, joined in order; the last point is not joined back to the first.
    for (qsizetype i = 0; i + 3 < points.size(); i += 2)
        addLine(points.at(i), points.at(i + 1), points.at(i + 2), points.at(i + 3), borderWidth, name);
}
