#pragma once
#include <QRect>
#include <QRectF>
#include <QString>

class HVXCompartment;
class QDomElement;

// One display of a handheld window as a page's item: where it goes on the page and which display
// class shows it. Made for one page by the workspace step; main thread.
class HVXDisplayImport
{
public:
    explicit HVXDisplayImport(const QString& contentClassName);
    virtual ~HVXDisplayImport() = default;
    HVXDisplayImport(const HVXDisplayImport&) = delete;
    HVXDisplayImport& operator=(const HVXDisplayImport&) = delete;

    virtual void ReadDisplay(HVXCompartment&) { }
    // Appends the display's items to the page element.
    virtual void WriteItems(QDomElement&) { }

    const QString& GetContentClassName() const { return mContentClassName; }
    const QRectF& GetPageRect() const { return mPageRect; }

protected:
    QRect mAbsoluteRect;
    // Fractions of the page; the handheld stores no geometry.
    QRectF mPageRect { 0.1, 0.1, 0.8, 0.8 };
    QString mContentClassName;
};
