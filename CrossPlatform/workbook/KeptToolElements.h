#pragma once
#include <QDomDocument>
#include <QString>

// The child elements of one name that a page tool keeps of the page tool manager's section while the
// tool cannot read them yet: read as they came, written back unchanged, so a round trip loses nothing.
// Main thread only.
class KeptToolElements
{
public:
    explicit KeptToolElements(const QString& name);

    // Keeps copies of the section's children of the name; a null section keeps none.
    void Read(const QDomElement& section);
    // Appends the kept copies to the section; with none kept, an empty element when one is always due.
    void Write(QDomElement& section, bool alwaysOne) const;
    void Clear();
    int GetCount() const;

private:
    QString mName;
    QDomDocument mKept;
};
