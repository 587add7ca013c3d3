#pragma once
#include "CrossPlatform/pages/ConfigurableToolBar.h"

// The page's control bar along its bottom edge. Its collection controls and trials come with the
// control bar's own subsystem; here it keeps its code-execution switch.
class PageControlBar : public ConfigurableToolBar
{
    Q_OBJECT

public:
    explicit PageControlBar(QWidget* parent);

    int GetPaletteKind() const override { return 3; }
    QString GetVisibilityToolTip() const override;

    void SetCodeExecutionEnabled(bool enabled) { mCodeExecution = enabled; }
    bool IsCodeExecutionEnabled() const { return mCodeExecution; }
    // Copies the other control bar's settings.
    void CopySettings(const PageControlBar& other) { mCodeExecution = other.mCodeExecution; }

public slots:
    void slotEnableCodeExecutionChanged(bool enabled) { SetCodeExecutionEnabled(enabled); }

private:
    bool mCodeExecution = false;
};
