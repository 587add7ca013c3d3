#pragma once

#include <QColor>
#include <QUndoCommand>

#include <cstdint>
#include <memory>

class ZDataRenderBasicProperties;

// Changes one basic render property (by its kind) on a renderer, plot area or render set. Redo records
// the present value as the old one, writes the new one and calls the property's hook; undo writes the
// old one back. The command keeps a watch on its target and does nothing once the target is gone.
// Main thread only.
class ZRedoUndoBasicPropertyChange : public QUndoCommand
{
public:
    ZRedoUndoBasicPropertyChange(ZDataRenderBasicProperties* target, int32_t kind, bool value);
    ZRedoUndoBasicPropertyChange(ZDataRenderBasicProperties* target, int32_t kind, double value);
    ZRedoUndoBasicPropertyChange(ZDataRenderBasicProperties* target, int32_t kind, int32_t value);
    ZRedoUndoBasicPropertyChange(ZDataRenderBasicProperties* target, int32_t kind, const QColor& value);

    void redo() override;
    void undo() override;

    int32_t GetKind() const { return mKind; }

protected:
    // The target while it lives, else null.
    ZDataRenderBasicProperties* Target() const;

private:
    struct Values
    {
        bool mFlag = false;
        double mReal = 0.0;
        int32_t mInteger = 0;
        QColor mColour;
    };

    ZRedoUndoBasicPropertyChange(ZDataRenderBasicProperties* target, int32_t kind);
    static Values Read(const ZDataRenderBasicProperties& target, int32_t kind);
    static void Write(ZDataRenderBasicProperties& target, int32_t kind, const Values& values);

    ZDataRenderBasicProperties* mTarget;
    std::weak_ptr<void> mTargetLifetime;
    int32_t mKind;
    Values mOld;
    Values mNew;
};
