#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QString>

class QDomNode;

// What every part of a graph tool shares (boxes, leader lines, annotations and the tools): focus, the
// fill colours with their alphas, the shown and suspended flags and the text of the undo commands it
// makes; saved as "SmartToolBaseElement". Owners set the fields directly. Main thread only.
class ZSmartToolBase : public ZEventHandlerHost
{
public:
    static const char* const ElementName;

    ZSmartToolBase() = default;
    ~ZSmartToolBase() override;

    virtual void SetShow(bool show);
    virtual void SetFocused(bool focused);
    // Both alphas 0 with true, 255 with false.
    virtual void SetFillTransparent(bool transparent);
    virtual void SetUndoText(const QString& text);

    // Appends "SmartToolBaseElement" to the parent; nothing while suspended.
    void Save(QDomNode& parent) const;
    // Reads the parent's first "SmartToolBaseElement"; nothing without one. Ends with SetFocused.
    void Load(const QDomNode& parent);

    // The fill colour of the current look with its alpha.
    QColor FillColor() const;

    bool mFocused = false;
    QColor mFocusedFillColor = Qt::lightGray;
    QColor mNotFocusedFillColor = Qt::lightGray;
    int mFocusedAlpha = 80;
    int mNotFocusedAlpha = 30;
    bool mMouseHadNoButtons = false;
    bool mMouseInputDisabled = false;
    bool mSuspended = false;
    QString mUndoText;
    bool mShown = true;
};
