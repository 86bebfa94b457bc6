#pragma once

#include <QString>
#include <QStringList>

// A drop-down list that accepts only its own entries. Besides the entry shown (index) it keeps
// the entry its handler last accepted (current), so that a refused choice can return to it and
// choosing the entry already accepted can be recognised as no change.
class Selector {
public:
    const QStringList& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    // The entry shown, -1 when none is.
    int index() const { return m_index; }
    // The text of the entry shown, empty when none is.
    QString text() const { return m_index >= 0 && m_index < count() ? m_entries.at(m_index) : QString(); }
    // The entry last accepted; -1 before any was. Emptying the list does not forget it.
    int current() const { return m_current; }

    // Changes made by the sheet's own rules.
    void clear() {
        m_entries.clear();
        m_index = -1;
    }
    void add(const QString& entry) { m_entries.append(entry); }
    void show(int index) { m_index = index; }
    void accept() { m_current = m_index; }
    void revert() { m_index = m_current; }

    bool operator==(const Selector& other) const = default;

private:
    QStringList m_entries;
    int m_index = -1;
    int m_current = -1;
};
