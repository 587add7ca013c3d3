#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QList>
#include <QUuid>

class CalibrationWizard;

// The calibration page tool, shared by every page and owned by the page tool manager, which makes it
// parentless on first use; the palette of the shown page adopts it. It holds the calibration wizard
// and, while the wizard stands on an instrument recording page, has the manager dock the calibration
// display container over the shown page. Main thread only.
class CalibrationTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    static constexpr int TitleText = 10220;

    CalibrationTool();
    explicit CalibrationTool(QWidget* parent);
    ~CalibrationTool() override;

    CalibrationWizard* GetWizard() const { return mWizard; }

    void InitializeFrame() override;
    // Clears the wizard's choices.
    void ResetTool() override;
    // After a new experiment was made or one was opened.
    void OnExperimentReplaced() override;
    // A measurement's data source or an instrument: on the wizard's first and complete pages only.
    bool SelectItem(const QUuid& item, bool undoable) override;
    // The workspace closed.
    void DropWorkspaceTies();

    bool IsCalibratingInstrument() const;
    void ResetSelection();
    void SetInstrumentCalibrationActive(bool active);
    void SetCoefficients(const QList<double>& coefficients);
    bool RestartIfKnownInstrument(const QUuid& instrument);
    bool GoToInstrumentPage(const QUuid& instrument, int pageId);

public slots:
    void setVisible(bool visible) override;

private:
    CalibrationWizard* mWizard = nullptr;
};
