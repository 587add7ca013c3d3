#pragma once
#include <QString>

// The texts of the multi-plot-area coordinates tool's undo steps. The framework's own texts are plain
// literals; the product answers texts of its text table instead. Any thread.
class ZMultiPlotAreaCoordinatesToolUITextProvider
{
public:
    virtual ~ZMultiPlotAreaCoordinatesToolUITextProvider() = default;

    virtual QString GetCreateToolText() const;
    virtual QString GetMoveToolText() const;
    virtual QString GetDeleteToolText() const;
    virtual QString GetReleaseMouseText() const;
    virtual QString GetMoveLabelText() const;
    virtual QString GetStepUpText() const;
    virtual QString GetStepDownText() const;
};
