#pragma once

class QGraphicsSceneMouseEvent;
class QUndoCommand;
class ZLinearAxis;

// What a data area asks of the plot area that embeds it: the axis its horizontal lines follow, the
// state of the display, and the translation and focus reports it carries out or passes on.
// Threading: the main thread.
class IDataAreaOwner
{
public:
    virtual ~IDataAreaOwner() = default;
    // 0 while no move-mode or drag gesture of the display is under way.
    virtual int AxisInteractionMode() const = 0;
    // The first left-side dependent axis; none when that side is empty.
    virtual ZLinearAxis* ReferenceDependentAxis() const = 0;
    // The display's drag-and-drop state; 0 when none is under way.
    virtual int InteractionState() const = 0;
    virtual bool WantsDataAreaFrame() const = 0;
    virtual void BeginDataAreaTranslation(QGraphicsSceneMouseEvent* event) = 0;
    // Whether an axis moved.
    virtual bool TranslateDataArea(double pixels, bool horizontal) = 0;
    virtual void EndDataAreaTranslation() = 0;
    virtual void DataAreaTranslationCancelled() = 0;
    // A change the data area made, for the undo stack, which owns it from then on; null is ignored.
    virtual void PushDataAreaCommand(QUndoCommand* command) = 0;
    virtual void DataAreaFocusIn() = 0;
    virtual void DataAreaFocusOut() = 0;
    virtual bool IsDataAreaActive() const = 0;
    virtual bool IsDataAreaFocusFrameEnabled() const = 0;
};
