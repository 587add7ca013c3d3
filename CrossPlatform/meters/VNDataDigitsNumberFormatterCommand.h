#pragma once
#include "framework/core/format/ZNumberFormatter.h"

#include <QUndoCommand>

class VNDataDigits;

// A change of a digits display's number format. Consecutive presses on one display merge into one
// step that undoes to the format before the first press. The display is not owned.
class VNDataDigitsNumberFormatterCommand : public QUndoCommand
{
public:
    static constexpr int CommandId = 18;

    VNDataDigitsNumberFormatterCommand(
        VNDataDigits* display, const ZNumberFormatter& newFormat, const ZNumberFormatter& oldFormat);

    void redo() override;
    void undo() override;
    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(const ZNumberFormatter& format);

    VNDataDigits* mDisplay;
    ZNumberFormatter mNewFormat;
    ZNumberFormatter mOldFormat;
};
