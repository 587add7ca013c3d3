/*
 * Getters read the public fields at the moment of the call, or answer a constant. Writing a field
 * tells nobody: a test sets its values first and then calls Announce, which raises the change
 * event.
 */
#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"

// An appearance provider whose settings the test sets; the line widths are the overlay's table.
class TestAppearanceProvider : public IAppearanceProvider
{
public:
    double GetHandleRadius() override { return mHandleRadius; }
    QColor GetHandleHighlightColor() override { return mHandleHighlightColor; }
    QColor GetHandleColor() override { return mHandleColor; }
    bool GetKeepHandlesWhileDragging() override { return mKeepHandlesWhileDragging; }
    // Hands back the caller's own font unchanged, so labels keep the font they came with.
    QFont& GetLabelFont(QFont& font) override { return font; }
    bool GetUseMagnifierWithTools() override { return mUseMagnifierWithTools; }
    QString GetMagnificationText() override { return mMagnificationText; }
    QGraphicsItem* GetMagnifier() override { return mMagnifier; }
    // The same red for each call, so successive tracks do not differ in colour.
    QColor GetNextTrackColor() override { return Qt::red; }
    QString GetSecondaryText() override { return QString(); }
    double GetLineWidth(int thickness) override;
    double GetLabelScale() override { return 1.0; }
    double GetMarkerScale() override { return 1.0; }
    double GetMarkerPenWidth() override { return mMarkerPenWidth; }
    double GetLabelMargin() override { return 6.0; }

    // Tells the primitives that the settings changed.
    void Announce() { AppearanceChanged.Raise(this); }

    double mHandleRadius = 6.0;
    QColor mHandleHighlightColor = Qt::yellow;
    QColor mHandleColor = QColor(191, 191, 0, 200);
    bool mKeepHandlesWhileDragging = false;
    bool mUseMagnifierWithTools = true;
    // Null until a test sets one; the item is not owned here.
    QGraphicsItem* mMagnifier = nullptr;
    // A pattern for QString::arg: 2 gives "2x".
    QString mMagnificationText = QStringLiteral("%1x");
    double mMarkerPenWidth = 2.0;
};
