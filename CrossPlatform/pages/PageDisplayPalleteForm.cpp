/*
 * Builds the palette's fixed frame in code: a vertical main layout that starts with a title frame,
 * whose grid holds the label, the close button and, one row lower, the visibility button. The
 * widgets are children of the given frame and go with it, so the member pointers are valid only
 * after setupUi and while that frame lives.
 */
#include "CrossPlatform/pages/PageDisplayPalleteForm.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

void PageDisplayPallete::setupUi(QFrame* palette)
{
    // A name the caller gave the frame beforehand is kept.
    if (palette->objectName().isEmpty())
        palette->setObjectName(QStringLiteral("PageDisplayPallete"));
    palette->resize(96, 38);
    palette->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    palette->setFrameShape(QFrame::NoFrame);

    MainLayout = new QVBoxLayout(palette);
    MainLayout->setObjectName(QStringLiteral("MainLayout"));
    MainLayout->setSpacing(0);
    MainLayout->setContentsMargins(0, 0, 0, 0);
    TitleFrame = new QFrame(palette);
    TitleFrame->setObjectName(QStringLiteral("TitleFrame"));
    TitleFrame->setFrameShape(QFrame::NoFrame);
    TitleFrame->setFrameShadow(QFrame::Raised);
    gridLayout = new QGridLayout(TitleFrame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    TitleFrameLabel = new QLabel(TitleFrame);
    TitleFrameLabel->setObjectName(QStringLiteral("TitleFrameLabel"));
    TitleFrameLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // The label spans columns 0 to 2, the same three that the second row fills with a spacer, the
    // visibility button and another spacer.
    gridLayout->addWidget(TitleFrameLabel, 0, 0, 1, 3);
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 3);
    CloseButton = new ZToolButton(TitleFrame);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    gridLayout->addWidget(CloseButton, 0, 4);
    // A fixed 3 pixels keep the visibility button off the left edge.
    gridLayout->addItem(new QSpacerItem(3, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    VisibilityButton = new ZToolButton(TitleFrame);
    VisibilityButton->setObjectName(QStringLiteral("VisibilityButton"));
    gridLayout->addWidget(VisibilityButton, 1, 1);
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 1, 2);
    MainLayout->addWidget(TitleFrame);
}

} // namespace Ui
