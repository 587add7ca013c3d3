#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QLabel>
#include <QVBoxLayout>

WorkbookPageTool::WorkbookPageTool(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WorkbookPageTool"));
}

WorkbookPageTool::~WorkbookPageTool() = default;

bool WorkbookPageTool::SelectItem(const QUuid&, bool)
{
    return false;
}

bool WorkbookPageTool::OwnsToolWidget(QWidget*)
{
    return false;
}

void WorkbookPageTool::InitializeFrame()
{
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The tool's owner shows the menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    mTitleLabel = new QLabel(this);
    mTitleLabel->setObjectName(QStringLiteral("WorkbookPageToolTitle"));
    mTitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    mTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Installed on the tool by the concrete tool once it has added its content.
    mLayout = new QVBoxLayout();
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(10);
    mLayout->addWidget(mTitleLabel);
}
