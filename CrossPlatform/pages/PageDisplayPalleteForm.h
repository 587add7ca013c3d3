#pragma once
class QFrame;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace Ui {

// The display palette's form: a title frame (title label, close and visibility buttons) at the top of
// the main layout, under which the palette puts its entries.
class PageDisplayPallete
{
public:
    QVBoxLayout* MainLayout = nullptr;
    QFrame* TitleFrame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* TitleFrameLabel = nullptr;
    QToolButton* CloseButton = nullptr;
    QToolButton* VisibilityButton = nullptr;

    void setupUi(QFrame* palette);
};

} // namespace Ui
