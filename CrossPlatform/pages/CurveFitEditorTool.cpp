/*
 * Hosts the curve fit editor panel as a page tool, building it once at construction and handing it
 * out through its interface.
 */
#include "CrossPlatform/pages/CurveFitEditorTool.h"

#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int CurveFitEditorTitleTextId = 11823;

} // namespace

CurveFitEditorTool::CurveFitEditorTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    SetupContent();
}

void CurveFitEditorTool::SetupContent()
{
    // An existing panel makes a repeated call harmless: no second editor is created.
    if (mPanel)
        return;
    InitializeFrame();
    if (mTitleLabel)
        mTitleLabel->setText(ZResourceManager::GetString(CurveFitEditorTitleTextId));
    setObjectName(QStringLiteral("CurveFitEditorTool"));
    mPanel = new VNCurveFitEditor(this);
    if (mLayout) {
        mLayout->addWidget(mPanel);
        // The stretch takes up spare height, keeping the panel at the top.
        mLayout->addStretch();
        setLayout(mLayout);
    }
}

void CurveFitEditorTool::ResetTool()
{
    // Detaches the editor from its curve fit but keeps the panel.
    if (mPanel)
        mPanel->SetCurveFit(nullptr);
}

ICurveFitEditor* CurveFitEditorTool::GetCurveFitEditor() const
{
    return mPanel;
}
