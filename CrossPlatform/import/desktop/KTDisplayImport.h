#pragma once
#include <QRectF>
#include <QString>
#include <QStringList>

class Compartment;
class QDomElement;

// One display of an older desktop page as the workspace step rebuilds it: where it sits on the page
// (fractions of the page) and what it shows. Made for one page by the workspace step, read once and
// written once; main thread.
class KTDisplayImport
{
public:
    explicit KTDisplayImport(const QRectF& pageRect);
    virtual ~KTDisplayImport();
    KTDisplayImport(const KTDisplayImport&) = delete;
    KTDisplayImport& operator=(const KTDisplayImport&) = delete;

    virtual void ReadDisplay(Compartment&) { }
    // Appends the display's items to the page element.
    virtual void WriteItems(QDomElement&) { }

    const QRectF& GetPageRect() const { return mPageRect; }
    const QString& GetContentClassName() const { return mContentClassName; }
    bool IsToolBarShownWhenLocked() const { return mToolBarShownWhenLocked; }
    // Lines for the message after the open: files the display could not bring in.
    const QStringList& GetProblems() const { return mProblems; }

    // The smallest side of a placed display, as a fraction of the page.
    static constexpr double MinimumSide = 0.01;
    // The rectangle held on the page: each side at least MinimumSide, nothing outside 0..1; no numbers
    // become 0.
    static QRectF OnPage(const QRectF& fractions);
    // Part i of n of the area, side by side or stacked, a hundredth apart when there are several.
    static QRectF PartOf(const QRectF& area, int index, int count, bool stacked);

protected:
    QRectF mPageRect;
    QString mContentClassName;
    bool mToolBarShownWhenLocked = true;
    QStringList mProblems;
};
